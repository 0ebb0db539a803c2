#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One program per workstation: the first start listens on a local socket named after the program;
// a later start finds it, asks the first to come to the front, and gives up.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the only instance (it now listens); false when another one answered.
    bool start();
    QString name() const { return m_name; }

signals:
    // Another start asked this instance to bring its window to the front.
    void activationRequested();

private:
    void acceptConnection();

    QString m_name;
    QLocalServer* m_server = nullptr;
};
