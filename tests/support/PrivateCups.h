#pragma once

#include <QList>
#include <QProcessEnvironment>
#include <QString>

#include <sys/types.h>

// A print server of the test program's own: `cupsd` on a socket in a private folder, with two queues
// (`queue()`, the default destination, and `otherQueue()`) whose devices are files in that folder. The queue passes the
// program's PDF through the filters a real PDF printer uses (copies made there), so every job can be
// read back as PDF. One server per test program, started on first use and stopped when the program ends.
//
// The two printer worlds of the tests: `use()` points this process (libcups and every child started
// after) at the private server; `hideQueues()` points it at a socket where no server listens, so the
// workstation's own printers are never seen.
class PrivateCups {
public:
    struct Job {
        QString queue;
        int id = 0;
        QString title;
        int pages = 0;   // sheets the queue printed, copies included
        QString media;
    };

    // The program's server, started on first call; `error()` tells why when it could not start.
    static PrivateCups& shared();
    ~PrivateCups();

    bool isRunning() const { return m_pid > 0; }
    QString error() const { return m_error; }
    static QString queue() { return QStringLiteral("QARI-PDF"); }
    static QString otherQueue() { return QStringLiteral("QARI-PDF-2"); }
    QString server() const;
    // Where a queue writes a job's PDF; each job replaces the queue's previous one.
    QString outputFile(const QString& queue = PrivateCups::queue()) const;

    void use() const;
    static void hideQueues();
    // The environment of a child process that sees the private server / no server.
    QProcessEnvironment environment() const;
    static QProcessEnvironment hiddenEnvironment();

    // The jobs completed so far, oldest first.
    QList<Job> completedJobs() const;
    // Waits until `count` jobs in all have completed; the completed jobs (fewer after the timeout).
    QList<Job> waitForJobs(int count, int timeoutMs = 30000) const;
    // The end of the server's error log, for failure messages.
    QString errorLog() const;

private:
    PrivateCups();
    bool start();
    static void pointAt(const QString& server);

    QString m_folder;
    QString m_error;
    pid_t m_pid = -1;
};
