/*
 * Runs a private cupsd for the test program. start() writes a configuration with two file-backed
 * queues into a fresh folder under /tmp, forks the daemon and polls its socket until a connection
 * succeeds. shared() builds the one instance, whose constructor calls start(); afterwards m_pid is
 * above zero when the server came up, otherwise m_error holds the reason. The socket, output files
 * and logs all lie under m_folder, which the destructor removes. Clients are steered by
 * CUPS_SERVER, in this process through pointAt() or in a child through a prepared environment, and
 * finished jobs are read back from the page log.
 */
#include "PrivateCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// A PostScript-level description of a PDF printer with A4 and Letter sheets. The queue takes PDF and
// runs it through pdftopdf, which lays out the pages and makes the copies, as a real PDF printer's queue does.
const char kPpd[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "QARIPDF.PPD"
*Manufacturer: "QARI"
*Product: "(QARI PDF)"
*ModelName: "QARI PDF"
*ShortNickName: "QARI PDF"
*NickName: "QARI PDF"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsManualCopies: True
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*ImageableArea Letter/US Letter: "0 0 612 792"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
)ppd";

// A socket path in a folder that cannot exist: nothing ever listens there.
const char kNoServer[] = "/dev/null/qari-no-print-server.sock";

// True only when the file opened and the whole byte count was accepted; an existing file is
// emptied first.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// PATH is searched first, then the sbin folders, which an ordinary user's PATH often leaves out.
// Empty when neither has the program.
QString cupsdProgram()
{
    QString found = QStandardPaths::findExecutable(QStringLiteral("cupsd"));
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return found;
}

// Probes by connecting and closing at once. A socket file without a listener refuses the
// connection, so true means that the daemon is already listening.
bool canConnect(const QString& socketPath)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    // sun_path holds 108 bytes on Linux, so at most 107 are copied and the zero left by the
    // initialiser ends the string. A longer path would be cut and name a different socket.
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

// The last 2000 bytes of a file, or an empty string when it cannot be opened. The cut counts
// bytes, so it may fall inside a multi-byte character.
QString tail(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return QString::fromUtf8(bytes.right(2000));
}
}

PrivateCups& PrivateCups::shared()
{
    // Built on the first call and destroyed at normal program exit, which is what stops the
    // server.
    static PrivateCups server;
    return server;
}

PrivateCups::PrivateCups()
{
    start();
}

// The daemon is waited for before its folder goes, so that it no longer writes there during the
// removal. A start that failed after making the folder is cleaned up here too.
PrivateCups::~PrivateCups()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    if (!m_folder.isEmpty()) {
        // The overload with an error code reports failure without throwing, which matters in a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(m_folder).toStdString(), ignored);
    }
}

QString PrivateCups::server() const
{
    return m_folder + QStringLiteral("/cups.sock");
}

// For the queue QARI-PDF this gives out/QARI-PDF.pdf under the folder, the same path start()
// writes as the queue's DeviceURI.
QString PrivateCups::outputFile(const QString& queue) const
{
    return m_folder + QStringLiteral("/out/%1.pdf").arg(queue);
}

// Returns true only once the socket accepts a connection; every false return leaves its reason in
// m_error.
bool PrivateCups::start()
{
    const QString program = cupsdProgram();
    if (program.isEmpty()) {
        m_error = QStringLiteral("cupsd not found (scripts/install-deps installs cups-daemon)");
        return false;
    }
    // Short and under /tmp: the socket's path must fit a socket address.
    char pattern[] = "/tmp/qari-cups-XXXXXX";
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array and
    // holds the real folder name afterwards.
    if (!::mkdtemp(pattern)) {
        m_error = QStringLiteral("no private folder: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_folder = QString::fromLocal8Bit(pattern);
    // The filters run as the server's own user (lp under root) and must reach the spool.
    ::chmod(pattern, 0755);
    QDir folder(m_folder);
    for (const char* sub : {"conf/ppd", "spool", "cache", "state", "log", "out"})
        folder.mkpath(QString::fromLatin1(sub));
    // World-writable with the sticky bit: server and filters may run as different users, and each
    // can delete only its own files.
    folder.mkpath(QStringLiteral("tmp"));
    ::chmod(QFile::encodeName(folder.filePath(QStringLiteral("tmp"))).constData(), 01777);

    const QString f = m_folder;
    // One arg() call fills every %1. In the daemon template below, %p, %j and %{media} have no
    // digit after the percent sign and so reach cupsd unchanged. FileDevice Yes is what allows
    // queues with a file: device.
    const QByteArray files = QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                                            "TempDir %1/tmp\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                            "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                                            "Printcap %1/printcap\nFileDevice Yes\n")
                                 .arg(f)
                                 .toUtf8();
    // Anyone on this machine may use the private socket; nothing listens on the network.
    const QByteArray daemon = QStringLiteral("Listen %1/cups.sock\nLogLevel info\nBrowsing No\nWebInterface No\n"
                                             "DefaultAuthType None\nMaxJobs 0\nPreserveJobHistory Yes\n"
                                             "PageLogFormat %p %j %P %C %{media} %{job-name}\n"
                                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                                  .arg(f)
                                  .toUtf8();
    QByteArray printers;
    for (const QString& name : {queue(), otherQueue()}) {
        const QString tag = name == queue() ? QStringLiteral("DefaultPrinter") : QStringLiteral("Printer");
        printers += QStringLiteral("<%1 %2>\nInfo Impressora PDF de teste\nMakeModel QARI PDF\nDeviceURI file://%3\n"
                                   "State Idle\nType 8425556\nAccepting Yes\nShared No\n</%1>\n")
                        .arg(tag, name, outputFile(name))
                        .toUtf8();
        if (!writeFile(f + QStringLiteral("/conf/ppd/%1.ppd").arg(name), QByteArray(kPpd))) {
            m_error = QStringLiteral("cannot write the configuration in %1").arg(f);
            return false;
        }
    }
    if (!writeFile(f + QStringLiteral("/conf/cups-files.conf"), files) || !writeFile(f + QStringLiteral("/conf/cupsd.conf"), daemon)
        || !writeFile(f + QStringLiteral("/conf/printers.conf"), printers)) {
        m_error = QStringLiteral("cannot write the configuration in %1").arg(f);
        return false;
    }

    // Everything the child needs is ready before the fork: between fork and exec only system calls.
    const QByteArray programBytes = QFile::encodeName(program);
    const QByteArray daemonConf = QFile::encodeName(f + QStringLiteral("/conf/cupsd.conf"));
    const QByteArray filesConf = QFile::encodeName(f + QStringLiteral("/conf/cups-files.conf"));
    const QByteArray stdoutLog = QFile::encodeName(f + QStringLiteral("/log/stdout"));
    // O_CLOEXEC closes this descriptor at exec, while the copies dup2 makes at 1 and 2 stay open
    // for the server. If the open fails, the child keeps the test program's own output.
    const int log = ::open(stdoutLog.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Read before the fork so the child can compare: had the parent died before prctl took effect,
    // no death signal would follow, and a changed getppid() reveals that.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        m_error = QStringLiteral("fork failed");
        return false;
    }
    // The child leaves only by exec or _exit, since a plain exit would run the test program's own
    // exit handlers. A failed exec ends with 127, and the loop below sees it as an ended child.
    if (pid == 0) {
        // The server ends with the test program, even when the program is killed.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
        const int null = ::open("/dev/null", O_RDONLY);
        ::dup2(null, 0);
        if (log >= 0) {
            ::dup2(log, 1);
            ::dup2(log, 2);
        }
        ::execl(programBytes.constData(), "cupsd", "-f", "-c", daemonConf.constData(), "-s", filesConf.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (log >= 0)
        ::close(log);
    // The -f option keeps cupsd in the foreground, so this pid remains the daemon's own and can be
    // signalled and waited for.
    m_pid = pid;
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (canConnect(server()))
            return true;
        int status = 0;
        // With WNOHANG the call gives 0 while the child runs and its pid once it has ended. It is
        // then reaped, so m_pid is cleared to keep later code from signalling a number the system
        // may reuse.
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            break;
        }
        QThread::msleep(20);
    }
    // Still positive only when the deadline passed with the child alive. Clearing it afterwards
    // makes isRunning() false.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    // Both texts go into one arg() call, so a percent sign and digit in the first log is not taken
    // for a place marker.
    m_error = QStringLiteral("cupsd did not start:\n%1\n%2").arg(tail(f + QStringLiteral("/log/stdout")), tail(f + QStringLiteral("/log/error_log")));
    return false;
}

void PrivateCups::pointAt(const QString& server)
{
    // Set before the cupsSetServer(nullptr) call, which drops the remembered server so that
    // libcups consults the variable again. The function is looked up at run time; if it cannot be
    // resolved, only the variable changes.
    qputenv("CUPS_SERVER", QFile::encodeName(server));
    // libcups keeps the server it read first (and its connection) for the thread: make it read again.
    QLibrary cups(QStringLiteral("cups"), 2);
    using SetServer = void (*)(const char*);
    if (auto setServer = reinterpret_cast<SetServer>(cups.resolve("cupsSetServer")))
        setServer(nullptr);
}

void PrivateCups::use() const
{
    pointAt(server());
}

void PrivateCups::hideQueues()
{
    pointAt(QString::fromLatin1(kNoServer));
}

// A copy of the current environment with one variable replaced; unlike use(), it leaves this
// process as it was.
QProcessEnvironment PrivateCups::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), server());
    return environment;
}

QProcessEnvironment PrivateCups::hiddenEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), QString::fromLatin1(kNoServer));
    return environment;
}

// Reads and parses the whole log anew on each call; a log that cannot be opened counts as no jobs.
QList<PrivateCups::Job> PrivateCups::completedJobs() const
{
    // One line per finished job: "QUEUE ID total PAGES MEDIA TITLE".
    QList<Job> jobs;
    QFile log(m_folder + QStringLiteral("/log/page_log"));
    if (!log.open(QIODevice::ReadOnly))
        return jobs;
    for (const QByteArray& raw : log.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        const QStringList fields = line.split(QLatin1Char(' '));
        // Also drops the empty piece after the last newline. The line "QARI-PDF 7 total 4 A4 My
        // report" has seven fields and passes, giving id 7, 4 pages and media A4.
        if (fields.size() < 6 || fields[2] != QLatin1String("total"))
            continue;
        Job job;
        job.queue = fields[0];
        job.id = fields[1].toInt();
        job.pages = fields[3].toInt();
        job.media = fields[4];
        // The title comes last in the log format because it may hold spaces; joining from field 5
        // restores "My report".
        job.title = fields.mid(5).join(QLatin1Char(' '));
        jobs.append(job);
    }
    return jobs;
}

// The count runs from the server's start, not from this call: after two finished jobs, waiting for
// one more means passing 3. The log is read at least once, even with a timeout of 0, and the
// result may hold more jobs than asked for.
QList<PrivateCups::Job> PrivateCups::waitForJobs(int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    QList<Job> jobs = completedJobs();
    while (jobs.size() < count && !deadline.hasExpired()) {
        QThread::msleep(50);
        jobs = completedJobs();
    }
    return jobs;
}

QString PrivateCups::errorLog() const
{
    return tail(m_folder + QStringLiteral("/log/error_log"));
}
