#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The installed program as a user gets it: `cmake --install` into a prefix, and the Debian package
// unpacked into a scratch root, each run from where it landed.
namespace {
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
    for (const char* name : {"QARI_DB_DIR", "QARI_DATA_DIR", "QARI_DOCS_DIR", "QARI_EXIT_AFTER_SHOW"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(program, args);
    Outcome result;
    if (!process.waitForFinished(timeoutMs))
        return result;
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Width and height from a PNG file's header.
QSize pngSize(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n"))
        return {};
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

    const QString db = QDir(scratch).filePath(QStringLiteral("db"));
    const Outcome init = run(program(bin, QStringLiteral("qari-cli")), {QStringLiteral("--db-dir"), db, QStringLiteral("init")}, scratch);
    EXPECT_EQ(init.status, 0) << init.err.toStdString();
    EXPECT_TRUE(init.out.startsWith(QStringLiteral("Banco de dados criado em "))) << init.out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(db).filePath(QStringLiteral("DbQari.db"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(db).filePath(QStringLiteral("srcReg152.dat"))));
}
}

TEST(Install, PutsProgramsDataDesktopEntryIconsAndManualUnderThePrefix)
{
    QTemporaryDir scratch;
    const QString prefix = scratch.filePath(QStringLiteral("prefixo com espaço"));
    const Outcome install = run(QStringLiteral(QARI_CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(QARI_BUILD_ROOT),
                                                                  QStringLiteral("--prefix"), prefix});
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

    const QString desktop = readText(root.filePath(QStringLiteral("share/applications/qari.desktop")));
    for (const char* line : {"[Desktop Entry]", "Type=Application", "Exec=qari", "Icon=qari", "Categories=Office;",
                             "Name=QARI 2024 - Pesquisa Anual da Construção", "Comment=Preencher, verificar e gravar"})
        EXPECT_TRUE(desktop.contains(QString::fromUtf8(line))) << line;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        EXPECT_EQ(pngSize(root.filePath(QStringLiteral("share/icons/hicolor/%1x%1/apps/qari.png").arg(size))), QSize(size, size)) << size;

    // The manual page names every command and option that --help lists.
    const QString manual = readText(root.filePath(QStringLiteral("share/man/man1/qari-cli.1")));
    ASSERT_FALSE(manual.isEmpty());
    const Outcome help = run(program(bin, QStringLiteral("qari-cli")), {QStringLiteral("--help")});
    ASSERT_EQ(help.status, 0);
    int commands = 0;
    for (const QString& line : help.out.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("  ")))
            continue;
        const QString name = line.trimmed().section(QLatin1Char(' '), 0, 0);
        EXPECT_TRUE(manual.contains(QStringLiteral(".B ") + QString(name).replace(QLatin1Char('-'), QLatin1String("\\-")))) << name.toStdString();
        ++commands;
    }
    EXPECT_GE(commands, 10);
#endif

    expectRunsFrom(bin, scratch.path());

    // The window program starts from the prefix on a new database and shows its main window.
#ifndef Q_OS_WIN   // a window program shows its version in a box there
    const Outcome gui = run(program(bin, QStringLiteral("qari")), {QStringLiteral("--version")});
    EXPECT_EQ(gui.status, 0);
    EXPECT_TRUE(gui.out.startsWith(QStringLiteral("qari 1.01 - 30/04/2025\nPesquisa QARI 2024\nCommit "))) << gui.out.toStdString();
#endif
    const Outcome window = run(program(bin, QStringLiteral("qari")),
                           {QStringLiteral("--db-dir"), scratch.filePath(QStringLiteral("gui-db")), QStringLiteral("--no-splash"),
                            QStringLiteral("--exit-after-show")});
    EXPECT_EQ(window.status, 0) << window.err.toStdString();
    EXPECT_TRUE(window.err.contains(QStringLiteral("janela principal aberta"))) << window.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(scratch.filePath(QStringLiteral("gui-db/DbQari.db"))));
}

TEST(Install, DebianPackageRunsFromAScratchRoot)
{
    const QString dpkg = QStandardPaths::findExecutable(QStringLiteral("dpkg"));
    const QString dpkgDeb = QStandardPaths::findExecutable(QStringLiteral("dpkg-deb"));
    if (dpkg.isEmpty() || dpkgDeb.isEmpty())
        GTEST_SKIP() << "not a Debian system";
    QTemporaryDir scratch;
    const QString output = scratch.filePath(QStringLiteral("pacote"));
    const Outcome pack = run(QStringLiteral(QARI_CPACK_COMMAND),
                         {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), output, QStringLiteral("--config"),
                          QStringLiteral(QARI_BUILD_ROOT "/CPackConfig.cmake")},
                         QStringLiteral(QARI_BUILD_ROOT));
    ASSERT_EQ(pack.status, 0) << pack.out.toStdString() << pack.err.toStdString();
    const QStringList debs = QDir(output).entryList({QStringLiteral("*.deb")}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << pack.out.toStdString();
    EXPECT_TRUE(debs.first().startsWith(QStringLiteral("qari_1.01_"))) << debs.first().toStdString();
    const QString deb = QDir(output).filePath(debs.first());

    // The dependencies are those of the libraries the programs link.
    const Outcome control = run(dpkgDeb, {QStringLiteral("--field"), deb, QStringLiteral("Package"), QStringLiteral("Version"), QStringLiteral("Depends"),
                                      QStringLiteral("Recommends")});
    ASSERT_EQ(control.status, 0) << control.err.toStdString();
    EXPECT_TRUE(control.out.contains(QStringLiteral("Package: qari\n")));
    EXPECT_TRUE(control.out.contains(QStringLiteral("Version: 1.01\n")));
    for (const char* library : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6printsupport6", "libsqlite3-0", "libzip4", "zlib1g", "libc6"})
        EXPECT_TRUE(control.out.contains(QLatin1String(library))) << library << "\n" << control.out.toStdString();
    EXPECT_TRUE(control.out.contains(QStringLiteral("Recommends: qt6-translations-l10n")));

    const QString root = scratch.filePath(QStringLiteral("raiz"));
    const Outcome extract = run(dpkg, {QStringLiteral("-x"), deb, root});
    ASSERT_EQ(extract.status, 0) << extract.err.toStdString();
    for (const char* file : {"usr/bin/qari", "usr/bin/qari-cli", "usr/share/qari/data/schema.sql", "usr/share/applications/qari.desktop",
                             "usr/share/man/man1/qari-cli.1", "usr/share/icons/hicolor/48x48/apps/qari.png"})
        EXPECT_TRUE(QFileInfo::exists(QDir(root).filePath(QLatin1String(file)))) << file;
    expectRunsFrom(QDir(root).filePath(QStringLiteral("usr/bin")), scratch.path());
}
