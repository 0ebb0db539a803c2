/*
 * Translates an error kind to its image index and name, and an index back to its kind; for the
 * three kinds the two index functions undo each other.
 */
#include "ErrorKind.h"

int imageIndexOf(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::Confirme:
        return ErrorImages::Confirme;
    case ErrorKind::Justifique:
        return ErrorImages::Justifique;
    case ErrorKind::Corrija:
        break;
    }
    return ErrorImages::Corrija;
}

ErrorKind kindOfImage(int imageIndex)
{
    if (imageIndex == ErrorImages::Confirme)
        return ErrorKind::Confirme;
    if (imageIndex == ErrorImages::Justifique)
        return ErrorKind::Justifique;
    // The "no errors" images, 23 and 3, also end here, so the kind alone does not prove that a
    // line is an error.
    return ErrorKind::Corrija;
}

QString kindName(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::Confirme:
        return QStringLiteral("confirme");
    case ErrorKind::Justifique:
        return QStringLiteral("justifique");
    case ErrorKind::Corrija:
        break;
    }
    return QStringLiteral("corrija");
}
