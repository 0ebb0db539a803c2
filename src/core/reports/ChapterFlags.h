#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

// The chapters chosen for printing as 28 flags: bit 0 stands for every chapter, bits 1 to 27 for the
// chapters of the check boxes, several bits per box as the selection dialog sets them.
class ChapterFlags {
public:
    static constexpr int kBits = 28;

    void set(int bit);
    void setAll(const QList<int>& bits);
    bool test(int bit) const;
    // Bit 0 (every chapter) or any of the bits given.
    bool any(std::initializer_list<int> bits) const;
    // Bit 0 or any bit from `first` to `last`.
    bool anyRange(int first, int last) const;
    bool isEmpty() const { return m_bits == 0; }
    quint32 value() const { return m_bits; }

    static ChapterFlags todos();
    // The chapter codes of the check boxes, in the dialog's order: "02", "03", "03A", "04", "A", "B" …
    static QStringList codigos();
    // The bits a chapter's check box sets; empty for an unknown code (compared without regard to case).
    static QList<int> bitsDe(const QString& codigo);
    // The flags of a list of codes; every chapter for an empty list. `desconhecido` receives the first
    // unknown code, and the result is empty then.
    static ChapterFlags deCodigos(const QStringList& codigos, QString* desconhecido = nullptr);

private:
    quint32 m_bits = 0;
};
