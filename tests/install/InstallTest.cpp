/*
 * Installs the built program in two ways, through CMake's install step into a prefix and through a
 * CPack .deb that dpkg unpacks, then starts the installed binaries as child processes. All of that
 * goes through run(), so the tests judge the program by exit status, printed text and the files it
 * leaves, never by calling its code. The checks common to both ways sit in expectRunsFrom. The
 * package tests share static paths that the fixture fills once per suite, and its SetUp stops a
 * test whose package could not be made. The build tree has to be complete beforehand, since both
 * ways start from it.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

// The installed program as a user gets it: `cmake --install` into a prefix, and the Debian package
// unpacked into a scratch root, each run from where it landed.
namespace {
// The status is the program's own exit code, or -1 when it did not start or finish in time, or -2
// when it crashed. Both negatives differ from the 0 the tests look for.
struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// Runs a program with an environment that points nowhere: whatever it finds, it finds from its own place.
Outcome run(const QString& program, const QStringList& args, const QString& workingDir = {}, int timeoutMs = 300000)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child inherits the whole environment of the test, so a value set in the developer's
    // shell would otherwise reach the installed program and could hide a file missing from the
    // installation.
    for (const char* name : {"QARI_DB_DIR", "QARI_DATA_DIR", "QARI_DOCS_DIR", "QARI_EXIT_AFTER_SHOW"})
        env.remove(QLatin1String(name));
    // Qt's offscreen platform needs no display, so the window program also runs on a build machine
    // without one.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(program, args);
    Outcome result;
    // A program that cannot be started ends here as well as one that exceeds the limit (five
    // minutes by default). The caller then sees status -1 with both texts empty. Leaving the
    // function destroys the QProcess, which kills a child that is still running.
    if (!process.waitForFinished(timeoutMs))
        return result;
    // The exit code means something only after a normal exit, so a crash is given its own value.
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QString readText(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty text, so the caller's search in it fails instead
    // of stopping the test here.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The text of a file compressed as Debian wants it (manual pages, changelog).
QString readGzipText(const QString& path)
{
    // With -dc gzip writes the text to standard output and leaves the compressed file as it is. A
    // missing or damaged file gives a non-zero status and so an empty string, which callers check
    // for.
    const Outcome unpacked = run(QStringLiteral("gzip"), {QStringLiteral("-dc"), path});
    return unpacked.status == 0 ? unpacked.out : QString();
}

// Width and height from a PNG file's header.
QSize pngSize(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The 24 bytes are the 8-byte signature, the length and type of the first chunk (4 each), then
    // the width at offset 16 and the height at offset 20. A shorter file or another format returns
    // the invalid QSize(), which equals no real icon size.
    const QByteArray head = file.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n"))
        return {};
    // PNG numbers are big-endian: bytes 00 00 01 00 give 256. The uchar casts matter where char is
    // signed, because the last byte of 128 is 0x80 and would otherwise count as -128.
    auto number = [&head](int at) {
        return (uchar(head[at]) << 24) | (uchar(head[at + 1]) << 16) | (uchar(head[at + 2]) << 8) | uchar(head[at + 3]);
    };
    return QSize(int(number(16)), int(number(20)));
}

// A program of the installation by its name, with the platform's suffix.
QString program(const QString& bin, const QString& name)
{
#ifdef Q_OS_WIN
    return QDir(bin).filePath(name + QStringLiteral(".exe"));
#else
    return QDir(bin).filePath(name);
#endif
}

// What both ways of installing must give: the version, and a database built from the installation data.
void expectRunsFrom(const QString& bin, const QString& scratch)
{
    const Outcome version = run(program(bin, QStringLiteral("qari-cli")), {QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0) << version.err.toStdString();
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("qari-cli 1.01 - 30/04/2025\nPesquisa QARI 2024\nCommit ")))
        << version.out.toStdString();

    // The test does not create this directory, so init has to. Running with the scratch directory
    // as the working directory keeps a relative path from finding the data in the source tree by
    // luck.
    const QString db = QDir(scratch).filePath(QStringLiteral("db"));
    const Outcome init = run(program(bin, QStringLiteral("qari-cli")), {QStringLiteral("--db-dir"), db, QStringLiteral("init")}, scratch);
    EXPECT_EQ(init.status, 0) << init.err.toStdString();
    EXPECT_TRUE(init.out.startsWith(QStringLiteral("Banco de dados criado em "))) << init.out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(db).filePath(QStringLiteral("DbQari.db"))));
    // The database file alone is not enough: init must also put this data file beside it.
    EXPECT_TRUE(QFileInfo::exists(QDir(db).filePath(QStringLiteral("srcReg152.dat"))));
}
}

TEST(Install, PutsProgramsDataDesktopEntryIconsAndManualUnderThePrefix)
{
    QTemporaryDir scratch;
    // The space and the non-ASCII letter are deliberate: they make the install step and every
    // program started below cope with such a path.
    const QString prefix = scratch.filePath(QStringLiteral("prefixo com espaço"));
    const Outcome install = run(QStringLiteral(QARI_CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(QARI_BUILD_ROOT),
                                                                  QStringLiteral("--prefix"), prefix});
    // Nothing below makes sense without an installed tree, so this one ends the test, while the
    // later EXPECT checks go on and report all that is missing.
    ASSERT_EQ(install.status, 0) << install.out.toStdString() << install.err.toStdString();
    const QDir root(prefix);
    const QString bin = root.filePath(QStringLiteral("bin"));
    for (const QString& file : {program(bin, QStringLiteral("qari")), program(bin, QStringLiteral("qari-cli"))})
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    for (const char* file : {"share/qari/data/schema.sql", "share/qari/data/srcjust.dat", "share/qari/help/HelpQari24.HTM",
                             "share/doc/qari/CLI.md", "share/doc/qari/README.md"})
        EXPECT_TRUE(QFileInfo(root.filePath(QLatin1String(file))).isFile()) << file;
#ifdef Q_OS_WIN
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("share/qari/translations/qtbase_pt_BR.qm"))).isFile());
#else

    // The lines below are looked for as substrings, so an entry may continue after the text given,
    // as the Comment line may.
    const QString desktop = readText(root.filePath(QStringLiteral("share/applications/qari.desktop")));
    for (const char* line : {"[Desktop Entry]", "Type=Application", "Exec=qari", "Icon=qari", "Categories=Office;",
                             "Name=QARI 2024 - Pesquisa Anual da Construção", "Comment=Preencher, verificar e gravar"})
        EXPECT_TRUE(desktop.contains(QString::fromUtf8(line))) << line;
    // The size serves twice, in the path and as the expected pixels: 48 must be a 48 by 48 image
    // at hicolor/48x48/apps/qari.png. A single arg() fills both %1 places.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        EXPECT_EQ(pngSize(root.filePath(QStringLiteral("share/icons/hicolor/%1x%1/apps/qari.png").arg(size))), QSize(size, size)) << size;

    // The manual pages name every command and option that --help lists.
    const QString manual = readGzipText(root.filePath(QStringLiteral("share/man/man1/qari-cli.1.gz")));
    ASSERT_FALSE(manual.isEmpty());
    const Outcome help = run(program(bin, QStringLiteral("qari-cli")), {QStringLiteral("--help")});
    ASSERT_EQ(help.status, 0);
    int commands = 0;
    for (const QString& line : help.out.split(QLatin1Char('\n'))) {
        // Names are recognised by layout alone: a line indented by at least two spaces counts, and
        // its first word is the name. A description wrapped onto an indented line of its own would
        // be taken for a name too.
        if (!line.startsWith(QLatin1String("  ")))
            continue;
        const QString name = line.trimmed().section(QLatin1Char(' '), 0, 0);
        // Manual page source writes a hyphen as \-, so --db-dir is searched for as ".B
        // \-\-db\-dir". The copy is needed because replace() changes the string it is called on
        // and name is const.
        EXPECT_TRUE(manual.contains(QStringLiteral(".B ") + QString(name).replace(QLatin1Char('-'), QLatin1String("\\-")))) << name.toStdString();
        ++commands;
    }
    // Without a lower bound the loop would pass when the help text changes its layout and no line
    // matches.
    EXPECT_GE(commands, 10);
    const QString windowManual = readGzipText(root.filePath(QStringLiteral("share/man/man1/qari.1.gz")));
    const Outcome windowHelp = run(program(bin, QStringLiteral("qari")), {QStringLiteral("--help")});
    ASSERT_EQ(windowHelp.status, 0);
    int options = 0;
    // The short form is optional and the capture stops at the first character that is neither a
    // word character nor a hyphen, so "  -h, --help  Text" and "  --help  Text" both give --help.
    // Indented lines that do not begin with an option are passed over.
    static const QRegularExpression optionLine(QStringLiteral("^\\s+(?:-\\w, )?(--[\\w-]+)"));
    for (const QString& line : windowHelp.out.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = optionLine.match(line);
        if (!match.hasMatch())
            continue;
        const QString option = match.captured(1);
        // Here the option may stand anywhere in the page, without the ".B " that the command-line
        // manual must have before each name.
        EXPECT_TRUE(windowManual.contains(QString(option).replace(QLatin1Char('-'), QLatin1String("\\-")))) << option.toStdString();
        ++options;
    }
    // This guards against a loop that matched nothing, as above.
    EXPECT_GE(options, 4);
#endif

    expectRunsFrom(bin, scratch.path());

    // The window program starts from the prefix on a new database and shows its main window.
#ifndef Q_OS_WIN   // a window program shows its version in a box there
    const Outcome gui = run(program(bin, QStringLiteral("qari")), {QStringLiteral("--version")});
    EXPECT_EQ(gui.status, 0);
    EXPECT_TRUE(gui.out.startsWith(QStringLiteral("qari 1.01 - 30/04/2025\nPesquisa QARI 2024\nCommit "))) << gui.out.toStdString();
#endif
    // run() waits for the program to end, so the window program is told to leave once it has shown
    // itself. That has to come from the option, as run() removes the environment variable of the
    // same meaning.
    const Outcome window = run(program(bin, QStringLiteral("qari")),
                           {QStringLiteral("--db-dir"), scratch.filePath(QStringLiteral("gui-db")), QStringLiteral("--no-splash"),
                            QStringLiteral("--exit-after-show")});
    EXPECT_EQ(window.status, 0) << window.err.toStdString();
    // Status 0 alone would not prove that a window opened, so the message on standard error is
    // required too.
    EXPECT_TRUE(window.err.contains(QStringLiteral("janela principal aberta"))) << window.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(scratch.filePath(QStringLiteral("gui-db/DbQari.db"))));
}

// The Debian package, made once from this build and unpacked into a scratch root for every test below.
class DebianPackage : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite. Each early return leaves deb
    // empty, and SetUp turns that into a skip or a failure.
    static void SetUpTestSuite()
    {
        dpkg = QStandardPaths::findExecutable(QStringLiteral("dpkg"));
        dpkgDeb = QStandardPaths::findExecutable(QStringLiteral("dpkg-deb"));
        if (dpkg.isEmpty() || dpkgDeb.isEmpty())
            return;
        scratch = new QTemporaryDir;
        const QString output = scratch->filePath(QStringLiteral("pacote"));
        // CPack reads the configuration from the build tree but writes the package below the
        // scratch directory, so a .deb left in the build tree by an earlier run cannot be counted.
        const Outcome pack = run(QStringLiteral(QARI_CPACK_COMMAND),
                             {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), output, QStringLiteral("--config"),
                              QStringLiteral(QARI_BUILD_ROOT "/CPackConfig.cmake")},
                             QStringLiteral(QARI_BUILD_ROOT));
        packLog = pack.out + pack.err;
        // Exactly one package must come out. With none or several deb stays empty, and SetUp fails
        // with the collected log.
        const QStringList debs = QDir(output).entryList({QStringLiteral("*.deb")}, QDir::Files);
        if (pack.status != 0 || debs.size() != 1)
            return;
        deb = QDir(output).filePath(debs.first());
        root = scratch->filePath(QStringLiteral("raiz"));
        // The -x option only unpacks the files: the package is not registered and its maintainer
        // scripts do not run, so no root rights are needed.
        const Outcome extract = run(dpkg, {QStringLiteral("-x"), deb, root});
        if (extract.status != 0)
            packLog += extract.err;
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the package and the unpacked root from disk.
        // After an early return for missing tools the pointer is still null, and deleting that
        // does nothing.
        delete scratch;
        scratch = nullptr;
    }
    void SetUp() override
    {
        // A skip or a fatal failure in SetUp keeps the test body from running, so the bodies may
        // rely on deb being set.
        if (dpkg.isEmpty() || dpkgDeb.isEmpty())
            GTEST_SKIP() << "not a Debian system";
        ASSERT_FALSE(deb.isEmpty()) << packLog.toStdString();
    }
    // A checking tool that scripts/install-deps installs: its path, or a failure naming it.
    static QString tool(const char* name)
    {
        const QString path = QStandardPaths::findExecutable(QLatin1String(name));
        // ASSERT works only in functions returning void, so this check cannot stop the test.
        // Callers get an empty path and must test it before running the tool.
        EXPECT_FALSE(path.isEmpty()) << name << " is missing: scripts/install-deps installs it";
        return path;
    }
    static QString unpacked(const char* file) { return QDir(root).filePath(QLatin1String(file)); }

    // Static because SetUpTestSuite runs before any fixture object exists; the tests only read
    // them.
    static inline QString dpkg, dpkgDeb, deb, root, packLog;
    static inline QTemporaryDir* scratch = nullptr;
};

TEST_F(DebianPackage, RunsFromAScratchRoot)
{
    // The rest of the file name, where the architecture stands, is left open so the test holds on
    // other machines.
    EXPECT_TRUE(QFileInfo(deb).fileName().startsWith(QStringLiteral("qari_1.01_"))) << deb.toStdString();

    // The dependencies are those of the libraries the programs link.
    const Outcome control = run(dpkgDeb, {QStringLiteral("--field"), deb, QStringLiteral("Package"), QStringLiteral("Version"), QStringLiteral("Depends"),
                                      QStringLiteral("Recommends"), QStringLiteral("Maintainer")});
    ASSERT_EQ(control.status, 0) << control.err.toStdString();
    // Asked for several fields, dpkg-deb prints each as "Name: value". The newline closes the
    // value, so a version such as 1.01-1 would not pass.
    EXPECT_TRUE(control.out.contains(QStringLiteral("Package: qari\n")));
    EXPECT_TRUE(control.out.contains(QStringLiteral("Version: 1.01\n")));
    // Substrings let version limits and suffixed package names through: libqt6core6t64 satisfies
    // libqt6core6.
    for (const char* library : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6printsupport6", "libsqlite3-0", "libzip4", "zlib1g", "libc6"})
        EXPECT_TRUE(control.out.contains(QLatin1String(library))) << library << "\n" << control.out.toStdString();
    EXPECT_TRUE(control.out.contains(QStringLiteral("Recommends: qt6-translations-l10n")));
    EXPECT_TRUE(control.out.contains(QStringLiteral("Maintainer: QARI developers <qari@zena.example.org>")));

    for (const char* file : {"usr/bin/qari", "usr/bin/qari-cli", "usr/share/qari/data/schema.sql", "usr/share/applications/qari.desktop",
                             "usr/share/man/man1/qari-cli.1.gz", "usr/share/man/man1/qari.1.gz", "usr/share/icons/hicolor/48x48/apps/qari.png",
                             "usr/share/doc/qari/copyright", "usr/share/doc/qari/changelog.gz",
                             "usr/share/metainfo/org.example.zena.qari.metainfo.xml", "usr/share/bash-completion/completions/qari-cli"})
        EXPECT_TRUE(QFileInfo::exists(unpacked(file))) << file;
    expectRunsFrom(QDir(root).filePath(QStringLiteral("usr/bin")), scratch->path());
}

// What Debian's own checks say about the package, its desktop entry and its software-centre entry: nothing.
TEST_F(DebianPackage, LintianAndTheMetadataValidatorsReportNothing)
{
    const QString lintian = tool("lintian");
    if (!lintian.isEmpty()) {
        // No error and no warning, overrides or not; the informational tags (hardening notes) are shown in the log.
        const Outcome report = run(lintian, {QStringLiteral("--fail-on"), QStringLiteral("error,warning"), QStringLiteral("--display-info"),
                                             QStringLiteral("--no-override"), deb});
        EXPECT_EQ(report.status, 0) << report.out.toStdString() << report.err.toStdString();
        // Reading the lines as well gives each error or warning its own failure that names the
        // tag.
        for (const QString& line : report.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            EXPECT_FALSE(line.startsWith(QLatin1String("E:")) || line.startsWith(QLatin1String("W:"))) << line.toStdString();
            if (line.startsWith(QLatin1String("I:")))
                std::cout << "lintian: " << line.toStdString() << '\n';
        }
    }
    const QString appstream = tool("appstreamcli");
    if (!appstream.isEmpty()) {
        // With --no-net the links in the file are not fetched, so the result does not depend on a
        // connection.
        const Outcome report = run(appstream, {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--pedantic"),
                                               QStringLiteral("--no-color"),
                                               unpacked("usr/share/metainfo/org.example.zena.qari.metainfo.xml")});
        EXPECT_EQ(report.status, 0) << report.out.toStdString() << report.err.toStdString();
        // The tool says only that it passed: no info, no pedantic note.
        EXPECT_FALSE(report.out.contains(QLatin1Char(':'))) << report.out.toStdString();
    }
    const QString desktop = tool("desktop-file-validate");
    if (!desktop.isEmpty()) {
        const Outcome report = run(desktop, {unpacked("usr/share/applications/qari.desktop")});
        EXPECT_EQ(report.status, 0) << report.err.toStdString();
        // Any output counts as a complaint, even with status 0, since the validator can print a
        // warning and still succeed.
        EXPECT_EQ((report.out + report.err).trimmed(), QString()) << report.out.toStdString() << report.err.toStdString();
    }
}

// Tab after "qari-cli" in bash, with the package's completion loaded as bash-completion loads it.
TEST_F(DebianPackage, BashCompletesTheCommandsAndTheirOptions)
{
    const QString loader = QStringLiteral("/usr/share/bash-completion/bash_completion");
    ASSERT_TRUE(QFileInfo::exists(loader)) << "bash-completion is missing: scripts/install-deps installs it";
    const QString bin = QDir(root).filePath(QStringLiteral("usr/bin"));
    // Completes the words given, the last one being typed; prints the candidates one a line.
    auto complete = [&](const QStringList& words) {
        // Builds a bash array of quoted words: qari-cli and -- become COMP_WORDS=('qari-cli' '--'
        // ). An empty word stays as '', which stands for Tab pressed after a space. A word must
        // not hold a single quote itself.
        QString line = QStringLiteral("COMP_WORDS=(");
        for (const QString& word : words)
            line += QLatin1Char('\'') + word + QStringLiteral("' ");
        line += QStringLiteral(")");
        // Sets by hand the variables bash fills when Tab is pressed, calls the completion function
        // and prints its reply. The unpacked bin directory comes first in PATH, so a qari-cli run
        // by name is the package's. COMP_CWORD counts from 0, so four words give 3, the last one.
        const QString script = QStringLiteral("source '%1'; source '%2'; PATH='%3':$PATH; %4; COMP_CWORD=%5; "
                                              "COMP_LINE=\"${COMP_WORDS[*]}\"; COMP_POINT=${#COMP_LINE}; _qari_cli; "
                                              "printf '%s\\n' \"${COMPREPLY[@]}\"")
                                   .arg(loader, unpacked("usr/share/bash-completion/completions/qari-cli"), bin, line)
                                   .arg(words.size() - 1);
        const Outcome shell = run(QStringLiteral("bash"), {QStringLiteral("-c"), script});
        EXPECT_EQ(shell.status, 0) << shell.err.toStdString();
        // With no candidates printf still prints one empty line; dropping it gives an empty list.
        // Sorting then makes the comparisons independent of the order in the reply.
        QStringList candidates = shell.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        candidates.sort();
        return candidates;
    };
    const QStringList all = complete({QStringLiteral("qari-cli"), QString()});
    for (const char* command : {"init", "register", "validate", "export", "backup", "restore", "print", "errors", "status"})
        EXPECT_TRUE(all.contains(QLatin1String(command))) << command << ": " << all.join(QLatin1Char(' ')).toStdString();
    // The option and its value must be skipped: /tmp is not the command, so "re" is still
    // completed as one.
    EXPECT_EQ(complete({QStringLiteral("qari-cli"), QStringLiteral("--db-dir"), QStringLiteral("/tmp"), QStringLiteral("re")}),
              (QStringList{QStringLiteral("register"), QStringLiteral("repair"), QStringLiteral("restore")}));
    EXPECT_EQ(complete({QStringLiteral("qari-cli"), QStringLiteral("--")}),
              (QStringList{QStringLiteral("--db-dir"), QStringLiteral("--help"), QStringLiteral("--version")}));
    // After a command the same -- must offer that command's options, while before one it gives the
    // three general options checked above.
    EXPECT_TRUE(complete({QStringLiteral("qari-cli"), QStringLiteral("errors"), QStringLiteral("11222333"), QStringLiteral("--")})
                    .contains(QStringLiteral("--pdf")));
}
