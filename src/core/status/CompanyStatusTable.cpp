/*
 * Defines how a company row reads as text, how it sorts and how a list of rows adds up. text and
 * sortKey are kept apart because the shown form would often sort wrongly, and both switch over the
 * same Column values. Totals is fed one row at a time through add, and texto then words the
 * result. A new column needs a case in header, text and sortKey, or it comes out empty.
 */
#include "CompanyStatusTable.h"

namespace {
// A finished check that found nothing shows 0 and an unfinished one 0?, while an empty cell means
// that no check is recorded.
QString countText(const CompanyStatus::Row& row, int count)
{
    if (!row.verificada)
        return {};
    return row.verificacaoConcluida ? QString::number(count) : QString::number(count) + QStringLiteral("?");
}

// Only 1 takes the singular, so zero reads "0 empresas".
QString plural(int count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(count == 1 ? one : many));
}
}

QString CompanyStatusTable::header(int column)
{
    switch (column) {
    case Cnpj: return QStringLiteral("CNPJ");
    case Razao: return QStringLiteral("Razão Social");
    case Capitulos: return QStringLiteral("Capítulos preenchidos");
    case Corrija: return QStringLiteral("Corrija");
    case Confirme: return QStringLiteral("Confirme");
    case Justifique: return QStringLiteral("Justifique");
    case VerificadaEm: return QStringLiteral("Verificada em");
    case MarcaErro: return QStringLiteral("Marca de erro");
    case ExportadaEm: return QStringLiteral("Gravada para envio em");
    case Pacote: return QStringLiteral("Arquivo gravado");
    case CopiadaEm: return QStringLiteral("Cópia de segurança em");
    case Copia: return QStringLiteral("Arquivo da cópia");
    default: return {};
    }
}

QString CompanyStatusTable::dataHora(const QDateTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

QString CompanyStatusTable::dataHora(const QString& isoTime)
{
    // "2025-04-10T09:30:00" -> "10/04/2025 09:30", by position: no time zone is consulted.
    if (isoTime.size() < 16)
        return {};
    // The fixed positions are year 0 to 3, month 5 to 6, day 8 to 9, and hour and minute 11 to 15.
    // That is why 16 characters are the least accepted; any seconds are dropped.
    return isoTime.mid(8, 2) + QLatin1Char('/') + isoTime.mid(5, 2) + QLatin1Char('/') + isoTime.left(4) + QLatin1Char(' ')
        + isoTime.mid(11, 5);
}

QString CompanyStatusTable::text(const CompanyStatus::Row& row, int column)
{
    switch (column) {
    case Cnpj: return row.cnpjFormatado();
    case Razao: return row.razao;
    case Capitulos: return row.capitulos < 0 ? QString() : QString::number(row.capitulos);
    case Corrija: return countText(row, row.corrija);
    case Confirme: return countText(row, row.confirme);
    case Justifique: return countText(row, row.justifique);
    case VerificadaEm: return dataHora(row.verificadaEm);
    case MarcaErro: return row.marcaErro;
    case ExportadaEm: return dataHora(row.exportadaEm);
    case Pacote: return row.nomePacote();
    case CopiadaEm: return dataHora(row.copiadaEm);
    case Copia: return row.nomeCopia();
    default: return {};
    }
}

// Times sort by their recorded form, year first. The shown form would put 09/05/2025 before
// 10/04/2025, although May comes after April. The recorded form also keeps the seconds, which
// order two runs within one minute.
QVariant CompanyStatusTable::sortKey(const CompanyStatus::Row& row, int column)
{
    // A company never checked gets -1 and so sorts below one checked with 0 findings.
    const auto count = [&row](int value) { return row.verificada ? value : -1; };
    // Recorded times sort as text; never-set (empty) first.
    const auto time = [](const QString& value) { return value; };
    switch (column) {
    case Cnpj: return row.cnpj;
    case Razao: return row.razao;
    case Capitulos: return row.capitulos;
    case Corrija: return count(row.corrija);
    case Confirme: return count(row.confirme);
    case Justifique: return count(row.justifique);
    case VerificadaEm: return time(row.verificadaEm);
    case MarcaErro: return row.marcaErro;
    case ExportadaEm: return time(row.exportadaEm);
    case Pacote: return row.nomePacote();
    case CopiadaEm: return time(row.copiadaEm);
    case Copia: return row.nomeCopia();
    default: return {};
    }
}

void CompanyStatusTable::Totals::add(const CompanyStatus::Row& row)
{
    ++empresas;
    // Chapters not counted yet (-1) are left out as well, so a list read without them gives 0
    // companies with answers.
    if (row.capitulos > 0)
        ++comRespostas;
    if (row.verificada) {
        ++verificadas;
        // An unfinished check counts as pending even with no findings, since its zeros prove
        // nothing.
        if (row.pendencias() > 0 || !row.verificacaoConcluida)
            ++comPendencias;
        corrija += row.corrija;
        confirme += row.confirme;
        justifique += row.justifique;
    }
    if (row.marcaErro == QLatin1String("E"))
        ++marcadas;
    if (!row.pacote.isEmpty())
        ++gravadas;
    if (!row.copia.isEmpty())
        ++copiadas;
}

QString CompanyStatusTable::Totals::texto() const
{
    // Each arg fills the lowest marker still present, so the calls must follow the order of the
    // numbers. The inserted words and numbers hold no percent sign that a later call could take
    // for a marker.
    return QStringLiteral("%1; %2 com respostas; %3; %4 com pendências (corrija %5, confirme %6, justifique %7); "
                          "%8 com marca de erro; %9 gravadas para envio; %10 com cópia de segurança")
        .arg(plural(empresas, "empresa", "empresas"))
        .arg(comRespostas)
        .arg(plural(verificadas, "verificada", "verificadas"))
        .arg(comPendencias)
        .arg(corrija)
        .arg(confirme)
        .arg(justifique)
        .arg(marcadas)
        .arg(gravadas)
        .arg(copiadas);
}
