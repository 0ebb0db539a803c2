/*
 * Works out the path of the refusal list and leaves the verdict to JustificativaTrivial; no list
 * is opened here.
 */
#include "TextoRecusado.h"

#include "Database.h"
#include "DbUtils.h"
#include "text/TrivialText.h"

#include <QDir>

namespace RefusedText {
QString normalise(const QString& text)
{
    return SimplificaTexto(text);
}

bool TextoRecusado(const QString& text, const QString& listFile, const QString& databaseFolder)
{
    QString folder = databaseFolder;
    // A folder given by the caller wins; DatabaseDefault() may yield null, so it is tested before
    // use.
    if (folder.isEmpty() && DbUtils::DatabaseDefault())
        folder = DbUtils::DatabaseDefault()->folder();
    // Without a folder only the length and repeat tests apply.
    return JustificativaTrivial(text, folder.isEmpty() ? QString() : QDir(folder).filePath(listFile));
}
}
