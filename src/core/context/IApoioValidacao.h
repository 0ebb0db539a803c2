#pragma once

class THelpCatch;

// What the rules need from the program: the two description matchers and the switch that lets
// chapter windows show their informative messages.
class IApoioValidacao {
public:
    virtual ~IApoioValidacao() = default;
    virtual THelpCatch* CheckTexto152() const = 0;
    virtual void setCheckTexto152(THelpCatch* value) = 0;
    virtual THelpCatch* CheckTexto192() const = 0;
    virtual void setCheckTexto192(THelpCatch* value) = 0;
    virtual bool MensagensAtivas() const = 0;
    virtual void setMensagensAtivas(bool value) = 0;

    static IApoioValidacao* instance();
    static void publish(IApoioValidacao* support);
};
