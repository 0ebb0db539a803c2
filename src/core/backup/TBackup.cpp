#include "TBackup.h"

#include "ArchiveError.h"
#include "BackupFiles.h"
#include "TZLBArchive.h"
#include "context/Interaction.h"
#include "delivery/JsonTableDump.h"
#include "delivery/StagedFiles.h"
#include "store/Database.h"
#include "store/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {
const QString kCopyFailed = QStringLiteral("Não foi possível copiar as tabelas do sistema");
const QString kNoDestination = QStringLiteral("Unidade ou diretório não disponível");
const QString kNoSpace = QStringLiteral("Espaço insuficiente na unidade especificada.");
const QString kWriteFailed = QStringLiteral("Não foi possível gravar na unidade especificada.");
const QString kArchiveFailed = QStringLiteral("Não foi possível gerar o arquivo da cópia de segurança.");
const int kSteps = 4 * 7;   // copy, reduce, dump and pack each table

QString withoutTrailingSeparator(QString path)
{
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}

}

TBackup::TBackup(Database& db, Interaction& ui, const QString& surveyYear)
    : m_db(db), m_ui(ui), m_surveyYear(surveyYear), m_workFolder(BackupFiles::workFolder(db))
{
}

TBackup::~TBackup() = default;

QString TBackup::destinationCaption()
{
    return QStringLiteral("Selecione o destino para a gravação da cópia e clique no botão Ok");
}

QString TBackup::successText()
{
    return QStringLiteral("Copia de segurança concluída com sucesso.");
}

bool TBackup::cancelled()
{
    m_ui.progressStep(++m_step, QString());
    return m_ui.progressCancelled();
}

bool TBackup::Executa(const QStringList& roots)
{
    m_archivePath.clear();
    m_archiveSize = 0;
    if (roots.isEmpty())
        return false;
    if (!QDir().mkpath(m_workFolder)) {
        m_ui.MsgErro(QStringLiteral("Não foi possível criar o diretório TMP"));
        return false;
    }
    BackupFiles::removeInterruptedWork(m_workFolder);
    QString destination = m_ui.chooseFolder(destinationCaption(), QString());
    if (destination.isEmpty())
        return false;
    destination = withoutTrailingSeparator(destination);
    if (!QFileInfo(destination).isDir()) {
        m_ui.MsgErro(kNoDestination);
        return false;
    }

    const QString name = BackupFiles::archiveName(m_surveyYear, roots.last());
    const QString target = QDir(destination).filePath(name);
    // Built under a name of its own, so that an archive of the same name stays until the new one is whole.
    const QString buildPath = QDir(m_workFolder).filePath(name + QStringLiteral(".part"));
    bool done = false;
    m_step = 0;
    m_ui.progressBegin(QStringLiteral("Gravando a cópia de segurança"), 0, kSteps);
    try {
        done = makeWorkingCopies(roots);
        if (done && QFileInfo::exists(target)) {
            m_ui.progressEnd();
            done = m_ui.MsgConfirmacao(QStringLiteral("Já existe uma cópia de segurança na pasta ") + destination
                                       + QStringLiteral(". O prosseguimento desta cópia apagará o arquivo anterior. "
                                                        "Deseja Continuar?"));
            if (done)
                m_ui.progressBegin(QStringLiteral("Gravando a cópia de segurança"), m_step, kSteps);
        }
        done = done && buildArchive(buildPath);
        m_ui.progressEnd();
        done = done && deliver(buildPath, destination, target);
    } catch (const DbError&) {
        m_ui.progressEnd();
        m_ui.MsgErro(kCopyFailed);
        done = false;
    }
    m_db.closeAll();
    BackupFiles::removeWorkingCopies(m_db);
    QFile::remove(buildPath);
    if (!done)
        return false;
    m_archivePath = target;
    m_archiveSize = QFileInfo(target).size();
    m_ui.MsgInformacao(successText());
    return true;
}

bool TBackup::makeWorkingCopies(const QStringList& roots)
{
    m_db.closeAll();
    BackupFiles::removeWorkingCopies(m_db);
    // The copies are made with the chosen companies' rows only, so they never hold deleted rows of
    // another company (which some engine builds would leave readable in the file) and cost what those
    // companies weigh, not the whole database.
    try {
        for (const QString& table : BackupFiles::tables()) {
            m_db.copyCompanyTable(table, BackupFiles::workingTable(table), roots);
            if (cancelled())
                return false;
        }
    } catch (const DbError&) {
        m_ui.MsgErro(kCopyFailed);
        return false;
    }

    // The reduction that the copies made from whole tables needed; it finds nothing left to delete.
    for (const QString& table : BackupFiles::tables()) {
        const QString working = BackupFiles::workingTable(table);
        QString sql = QStringLiteral("Delete From ") + working + QStringLiteral(" Where 1 <> 0");
        SqlParams params;
        for (int n = 1; n <= roots.size(); ++n) {
            sql += QStringLiteral(" And Empresa <> :pempresa%1").arg(n);
            params.set(QStringLiteral("pempresa%1").arg(n), roots.at(n - 1));
        }
        try {
            m_db.execute(sql, params);
        } catch (const DbError&) {
            m_ui.MsgErro(QStringLiteral("Não foi possível alterar a tabela ") + working + QStringLiteral(".dat"));
            return false;
        }
        if (cancelled())
            return false;
    }

    for (const QString& table : BackupFiles::tables()) {
        const QString working = BackupFiles::workingTable(table);
        QString error;
        if (!JsonTableDump::write(m_db, working, m_db.folder(), &error)) {
            m_ui.MsgErro(QStringLiteral("Não foi possível gravar o arquivo ") + working + QStringLiteral(".json (")
                         + error + QLatin1Char(')'));
            return false;
        }
        if (cancelled())
            return false;
    }
    // The table files are packed as they are on disk: no statement may hold them open.
    m_db.closeAll();
    return true;
}

bool TBackup::buildArchive(const QString& buildPath)
{
    QFile::remove(buildPath);
    const QDir dbFolder(m_db.folder());
    TZLBArchive archive;
    try {
        archive.New(buildPath);
        for (const QString& member : BackupFiles::memberNames()) {
            const QString source = member.endsWith(QLatin1String(".dat"))
                                       ? m_db.exchangeFilePath(member.left(member.size() - 4))
                                       : dbFolder.filePath(member);
            archive.Add(source);
            if (cancelled())
                return false;
        }
        // A member that could not be added leaves the archive short without a word from the component.
        const bool complete = archive.Count() == BackupFiles::memberNames().size();
        archive.Close();
        if (!complete) {
            m_ui.MsgErro(kArchiveFailed);
            return false;
        }
    } catch (const ArchiveError& error) {
        m_ui.MsgErro(error.message());
        return false;
    }
    return true;
}

bool TBackup::deliver(const QString& buildPath, const QString& destinationFolder, const QString& target)
{
    // On the work folder's filesystem the finished archive is renamed into place; elsewhere it is
    // copied beside the target and renamed: never a half-written archive under the archive's name.
    StagedFiles::removeLeftovers(destinationFolder);
    if (StagedFiles::moveOnto(buildPath, target))
        return true;
    const qint64 size = QFileInfo(buildPath).size();
    const QStorageInfo storage(destinationFolder);
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < size) {
        m_ui.MsgErro(kNoSpace);
        return false;
    }
    if (!StagedFiles::copyOnto(buildPath, target)) {
        m_ui.MsgErro(kWriteFailed);
        return false;
    }
    return true;
}
