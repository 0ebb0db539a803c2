/*
 * Binds a report to a data set and lays it out into a document, turning exceptions into an error
 * box and a false result. Binding has to come before layout, because each bound item holds its own
 * dataset pointer.
 */
#include "Trpt00.h"

#include "ReportDocument.h"
#include "ReportErrorBox.h"
#include "context/IContextoQari.h"
#include "context/SurveyEdition.h"
#include "store/Dataset.h"
#include "store/DbError.h"

#include <exception>

Trpt00::Trpt00(const QString& name) : PageReport(name)
{
    setNomePesq(tituloPadrao());
}

Trpt00::~Trpt00() = default;

void Trpt00::setQuery(std::unique_ptr<Dataset> query)
{
    m_query = std::move(query);
}

QString Trpt00::tituloPadrao()
{
    IContextoQari* context = IContextoQari::instance();
    // Blanks alone count as no title, but a real title is returned untrimmed.
    if (context && !context->TituloAplicacao().trimmed().isEmpty())
        return context->TituloAplicacao();
    return SurveyEdition::acronym() + QStringLiteral(" - ") + IContextoQari::anoAtual();
}

void Trpt00::LigaDataSet(Dataset* data)
{
    setDataSet(data);
    for (ReportBand& band : bands()) {
        for (ReportItem& item : band.items) {
            // Items with followsReport off keep the data set they were given themselves.
            if (item.isBound() && item.followsReport)
                item.dataset = data;
        }
    }
}

bool Trpt00::ImprimeDataSet(Dataset* data, ReportDocument& document)
{
    try {
        LigaDataSet(data);
        layout(document);
        return true;
    } catch (const DbError& error) {
        ReportErrorBox::mostra(error.message());
    } catch (const std::exception& error) {
        ReportErrorBox::mostra(QString::fromUtf8(error.what()));
    } catch (...) {
        ReportErrorBox::mostra(QStringLiteral("Erro desconhecido"));
    }
    return false;
}
