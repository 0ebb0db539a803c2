#pragma once

#include <QString>

// Names and addresses of the survey and its institute shown by the splash window, the about box and
// the company-search command.
namespace InstituteInfo {
inline QString acronym() { return QStringLiteral("ZENA"); }
inline QString fullName() { return QStringLiteral("Instituto Nacional de Estatística ZENA"); }
inline QString surveyFullName() { return QStringLiteral("Pesquisa Anual da Indústria da Construção"); }
// The institute's web server; the company-search page lives under it.
inline QString webAddress() { return QStringLiteral("https://www.zena.example"); }
inline QString companySearchUrl() { return webAddress() + QStringLiteral("/UploadPesquisa/PesquisarEmpresa"); }
}
