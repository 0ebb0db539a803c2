/*
 * Holds each hook in a function-local static std::function that starts empty and is returned by
 * reference, so the same call serves to set, test and run it. The last two methods build and show
 * the message for a missing function.
 */
#include "ShellHooks.h"

#include "QariMessageBox.h"

// The static is made on the first call, so a hook can be set even during static initialisation.
#define QARI_HOOK(type, name) \
    type& ShellHooks::name()  \
    {                         \
        static type hook;     \
        return hook;          \
    }

QARI_HOOK(std::function<void()>, exportQuestionnaire)
QARI_HOOK(std::function<void()>, sendQuestionnaire)
QARI_HOOK(std::function<void()>, obtainReceipt)
QARI_HOOK(std::function<void()>, backup)
QARI_HOOK(std::function<void()>, restore)
QARI_HOOK(std::function<void()>, importPreviousYear)
QARI_HOOK(std::function<void(const QString&)>, importCsv)
QARI_HOOK(std::function<void(int)>, printBlank)
QARI_HOOK(std::function<void(int)>, printFilled)
QARI_HOOK(std::function<void()>, printErrors)
QARI_HOOK(std::function<void(const QString&)>, productList)

#undef QARI_HOOK

QString ShellHooks::notAvailableText(const QString& function)
{
    return QStringLiteral("A função \"%1\" ainda não está disponível nesta versão do programa.").arg(function);
}

void ShellHooks::notAvailable(const QString& function)
{
    QariMessageBox::MsgInformacao(notAvailableText(function));
}
