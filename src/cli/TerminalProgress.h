#pragma once

#include <QString>

class QTextStream;

// The progress of a batch on one line of the error stream, rewritten for every company
// ("[3/12] 11222333 CONSTRUTORA EXEMPLO"), shown only when that stream is a terminal: logs and pipes get
// nothing extra. Anything else written to the terminal must call clear() first; the line is cleared
// when the object goes.
class TerminalProgress {
public:
    TerminalProgress(QTextStream& err, int total);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void step(int position, const QString& company);   // position counts from 1
    void clear();
    bool visible() const { return m_visible; }

    // The one platform-dependent question of the command line.
    static bool errorStreamIsTerminal();

private:
    QTextStream& m_err;
    int m_total;
    bool m_visible;
    int m_shown = 0;   // characters on the line now
};
