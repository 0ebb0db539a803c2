/*
 * Runs a program while disk space is short and collects its exit state and output. The run first
 * asks whether a tmpfs can be mounted in a child process, which is probed once per process, and
 * then goes one of two ways: it swaps the folder for a filled tmpfs and copies the result back, or
 * it only caps the size of files. Both ways hand back a report that becomes either an outcome or a
 * setup error. Paths and argument lists are built before a fork, because the children keep to
 * system calls.
 */
#include "SmallFilesystem.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
// Where the child got to; written to the parent through a pipe.
struct Report {
    int stage = 0;    // 0 ran; otherwise the step that failed
    int error = 0;    // errno of that step
    // Left as waitpid gives it: 256 is exit code 1, 9 is death by SIGKILL. run() takes it apart.
    int status = 0;   // the program's wait status
};

// The numbers show up in setupError, so "step 3" is a refused mount. Program comes from the
// size-limit way, when a pipe or the fork fails. CopyOut also stands for a child that ended
// without a full report.
enum Stage { Ran = 0, Namespace = 1, Private = 2, Mount = 3, CopyIn = 4, Fill = 5, Program = 6, CopyOut = 7 };

// Keeps the bytes of an argument list alive and hands out the array execv wants.
class Argv {
public:
    explicit Argv(const QStringList& items)
    {
        for (const QString& item : items)
            m_bytes.push_back(QFile::encodeName(item));
        // A second pass over the finished list: data() detaches a shared byte array, so the
        // pointers lead to buffers that m_bytes owns.
        for (QByteArray& bytes : m_bytes)
            m_pointers.push_back(bytes.data());
        // execv finds the end of the list by this null pointer.
        m_pointers.push_back(nullptr);
    }
    char* const* get() { return m_pointers.data(); }
    // The first item is both the file to run and argv[0], so the list must not be empty. execv
    // does not search PATH, hence the need for a path.
    const char* program() const { return m_bytes.front().constData(); }

private:
    std::vector<QByteArray> m_bytes;
    std::vector<char*> m_pointers;
};

// From here on only system calls: the parent may have threads whose locks a fork copies.
int runAndWait(Argv& argv, int outFd = -1, int errFd = -1)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (outFd >= 0)
            dup2(outFd, STDOUT_FILENO);
        if (errFd >= 0)
            dup2(errFd, STDERR_FILENO);
        execv(argv.program(), argv.get());
        // _exit, because the forked copy must not run the parent's exit handlers or flush its
        // buffers a second time. A failed execv thus looks like exit code 127.
        _exit(127);
    }
    if (pid < 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Without O_CREAT, as it is meant for files that /proc already has. The kernel wants an id map in
// a single write, so a short write counts as failure.
bool writeFile(const char* path, const char* text, size_t size)
{
    const int fd = open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool ok = write(fd, text, size) == ssize_t(size);
    close(fd);
    return ok;
}

// A private mount namespace: as root directly, otherwise inside a user namespace of our own.
bool enterMountNamespace(const char* uidMap, size_t uidMapSize, const char* gidMap, size_t gidMapSize)
{
    if (unshare(CLONE_NEWNS) == 0)
        return true;
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    // An unprivileged process may write its gid_map only after giving up setgroups, so this comes
    // first.
    writeFile("/proc/self/setgroups", "deny", 4);
    return writeFile("/proc/self/uid_map", uidMap, uidMapSize) && writeFile("/proc/self/gid_map", gidMap, gidMapSize);
}

qint64 bytesOf(const QString& folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Rounds up to whole 4096-byte blocks and adds one block per file: 5000 bytes count as
        // 8192 + 4096 = 12288, an empty file as 4096.
        total += (it.fileInfo().size() + 4095) / 4096 * 4096 + 4096;
    }
    return total;
}

QString tool(const char* name)
{
    const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
    return found.isEmpty() ? QStringLiteral("/bin/") + QString::fromLatin1(name) : found;
}

// The whole run in a child: namespace, mount, copy in, fill, program, copy out.
Report runInNamespace(const QString& folder, const QString& stage, const QString& result, qint64 freeBytes, qint64 size,
                      Argv& program, const QString& outputStem)
{
    // The "/." makes cp take what the folder holds, hidden files included, and not the folder
    // itself.
    Argv copyIn({tool("cp"), QStringLiteral("-a"), stage + QStringLiteral("/."), folder + QLatin1Char('/')});
    Argv copyOut({tool("cp"), QStringLiteral("-a"), folder + QStringLiteral("/."), result + QLatin1Char('/')});
    const QByteArray target = QFile::encodeName(folder);
    const QByteArray filler = QFile::encodeName(folder + QStringLiteral("/.filler"));
    const QByteArray options = QStringLiteral("size=%1,mode=0755").arg(size).toLatin1();
    // Read before the fork: inside a new user namespace without a map, getuid would give the
    // overflow id. For user 1000 the map is "0 1000 1", root inside and the same user outside.
    const QByteArray uidMap = QStringLiteral("0 %1 1").arg(getuid()).toLatin1();
    const QByteArray gidMap = QStringLiteral("0 %1 1").arg(getgid()).toLatin1();
    const int outFd = open(QFile::encodeName(outputStem + QStringLiteral(".out")).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = open(QFile::encodeName(outputStem + QStringLiteral(".err")).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int pipeFds[2];
    Report report;
    if (pipe(pipeFds) != 0) {
        report.stage = Namespace;
        report.error = errno;
        return report;
    }

    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        Report r;
        // Does not return: it sends the failed step with the current errno and ends the child, so
        // the steps below need no else branch.
        auto fail = [&](int stageReached) {
            r.stage = stageReached;
            r.error = errno;
            (void)!write(pipeFds[1], &r, sizeof r);
            _exit(1);
        };
        if (!enterMountNamespace(uidMap.constData(), size_t(uidMap.size()), gidMap.constData(), size_t(gidMap.size())))
            fail(Namespace);
        // Where "/" is a shared mount, the tmpfs would otherwise spread to the parent's namespace
        // and stay mounted there.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            fail(Private);
        if (mount("tmpfs", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0)
            fail(Mount);
        int status = runAndWait(copyIn);
        if (status != 0)
            fail(CopyIn);
        struct statfs fs {};
        if (statfs(target.constData(), &fs) != 0)
            fail(Fill);
        // With 9 MiB available and 1 MiB asked for, the filler takes 8 MiB. It is measured after
        // the copy in, so the folder's own files are already paid for.
        const qint64 available = qint64(fs.f_bavail) * qint64(fs.f_bsize);
        if (available > freeBytes) {
            const int fd = open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // fallocate takes real blocks; a file merely stretched to this length would be sparse
            // and leave the space free.
            if (fd < 0 || fallocate(fd, 0, 0, available - freeBytes) != 0)
                fail(Fill);
            close(fd);
        }
        r.status = runAndWait(program, outFd, errFd);
        // Removed before the copy out, or it would land among the folder's files.
        unlink(filler.constData());
        // The tmpfs vanishes with the last process of its namespace, so its files have to be saved
        // before this child ends.
        if (runAndWait(copyOut) != 0)
            fail(CopyOut);
        (void)!write(pipeFds[1], &r, sizeof r);
        _exit(0);
    }
    // As long as the parent held a write end itself, the read below could not see end of file from
    // a child that died silently.
    close(pipeFds[1]);
    if (pid < 0) {
        report.stage = Namespace;
        report.error = errno;
    } else {
        if (read(pipeFds[0], &report, sizeof report) != ssize_t(sizeof report)) {
            report.stage = CopyOut;
            report.error = EIO;
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    close(pipeFds[0]);
    close(outFd);
    close(errFd);
    return report;
}

// The fallback: no file of the program may grow beyond `limit` bytes. Its output goes through pipes,
// which the limit does not touch, into the output files.
Report runWithSizeLimit(qint64 limit, Argv& program, const QString& outputStem)
{
    Report report;
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) {
        report.stage = Program;
        report.error = errno;
        return report;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        close(outPipe[0]);
        close(errPipe[0]);
        // Ignored, the signal lets the write fail with EFBIG instead of ending the program.
        signal(SIGXFSZ, SIG_IGN);
        // The limit survives execv. Setting the hard limit too keeps an unprivileged program from
        // raising it again.
        const rlimit rl{rlim_t(limit), rlim_t(limit)};
        setrlimit(RLIMIT_FSIZE, &rl);
        execv(program.program(), program.get());
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    QByteArray out;
    QByteArray err;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    QByteArray* sinks[2] = {&out, &err};
    int open = 2;
    // Both pipes are drained together. Reading one to its end first could block for good, with the
    // program stuck on the other, full one.
    while (open > 0) {
        if (poll(fds, 2, -1) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, got);
            } else if (got == 0 || errno != EINTR) {
                close(fds[i].fd);
                // poll skips negative descriptors, so a finished pipe no longer wakes the loop.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    if (pid < 0) {
        report.stage = Program;
        report.error = errno;
    } else {
        while (waitpid(pid, &report.status, 0) < 0 && errno == EINTR) {
        }
    }
    for (const auto& [suffix, bytes] : {std::pair{".out", &out}, std::pair{".err", &err}}) {
        QFile file(outputStem + QLatin1String(suffix));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(*bytes);
    }
    return report;
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
}

SmallFilesystem::Method SmallFilesystem::method()
{
    // Probed on the first call and kept for the life of the process. The probe is a real run of
    // "true" on a 1 MiB tmpfs with 4096 bytes free, so mounting, filling and copying are all
    // tried.
    static const Method probed = [] {
        // QARI_FULLDISK_METHOD=rlimit tries the fallback where mounting would work.
        if (qEnvironmentVariable("QARI_FULLDISK_METHOD") == QLatin1String("rlimit"))
            return Method::FileSizeLimit;
        QDir scratch(QDir::tempPath());
        const QString folder = scratch.filePath(QStringLiteral("qari-tmpfs-probe-%1").arg(getpid()));
        QDir().mkpath(folder);
        QDir().mkpath(folder + QStringLiteral(".stage"));
        Argv truth({tool("true")});
        QDir().mkpath(folder + QStringLiteral(".result"));
        const Report report = runInNamespace(folder, folder + QStringLiteral(".stage"), folder + QStringLiteral(".result"), 4096,
                                             1 << 20, truth, folder + QStringLiteral(".probe"));
        for (const char* suffix : {"", ".stage", ".result"})
            QDir(folder + QLatin1String(suffix)).removeRecursively();
        QFile::remove(folder + QStringLiteral(".probe.out"));
        QFile::remove(folder + QStringLiteral(".probe.err"));
        return report.stage == Ran ? Method::Tmpfs : Method::FileSizeLimit;
    }();
    return probed;
}

QString SmallFilesystem::methodName()
{
    return method() == Method::Tmpfs ? QStringLiteral("tmpfs in a private mount namespace")
                                     : QStringLiteral("RLIMIT_FSIZE (mount namespaces refused)");
}

SmallFilesystem::Result SmallFilesystem::run(const QString& folder, qint64 freeBytes, const QString& program,
                                             const QStringList& arguments, const QString& outputStem)
{
    Result result;
    Argv argv(QStringList{program} + arguments);
    Report report;
    if (method() == Method::Tmpfs) {
        // The folder's files move aside; the filesystem mounted over the folder gets a copy of them, and
        // what it holds at the end takes the folder's place.
        const QString stage = folder + QStringLiteral(".stage");
        const QString after = folder + QStringLiteral(".after");
        // Remains of an interrupted run would make the rename fail or mix with the new result.
        QDir(stage).removeRecursively();
        QDir(after).removeRecursively();
        if (!QDir().rename(folder, stage) || !QDir().mkpath(folder) || !QDir().mkpath(after)) {
            result.setupError = QStringLiteral("cannot move %1 aside").arg(folder);
            return result;
        }
        // Room for the files twice over, the free space and 8 MiB of slack; the filler later takes
        // what is too much. One 5000-byte file and 1 MiB free give 24576 + 1048576 + 8388608 =
        // 9461760 bytes.
        const qint64 size = 2 * bytesOf(stage) + freeBytes + (8 << 20);
        report = runInNamespace(folder, stage, after, freeBytes, size, argv, outputStem);
        // The parent never sees the tmpfs, only the bare mount point, which must go before a
        // folder can be renamed to its name.
        QDir(folder).removeRecursively();
        if (report.stage == Ran) {
            QDir().rename(after, folder);
            QDir(stage).removeRecursively();
        } else {
            // A failed setup puts the original files back, so the caller finds the folder as it
            // was.
            QDir().rename(stage, folder);
            QDir(after).removeRecursively();
        }
    } else {
        report = runWithSizeLimit(freeBytes, argv, outputStem);
    }
    if (report.stage != Ran) {
        result.setupError = QStringLiteral("small filesystem: step %1 failed: %2").arg(report.stage).arg(QString::fromLocal8Bit(strerror(report.error)));
        return result;
    }
    ChildProcess::Outcome& outcome = result.outcome;
    outcome.started = true;
    if (WIFSIGNALED(report.status))
        outcome.signalled = true;
    else if (WIFEXITED(report.status))
        outcome.exitCode = WEXITSTATUS(report.status);
    outcome.out = readText(outputStem + QStringLiteral(".out"));
    outcome.err = readText(outputStem + QStringLiteral(".err"));
    return result;
}
