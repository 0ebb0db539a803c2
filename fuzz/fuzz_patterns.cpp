// The description matcher of rules 152 and 192 with untrusted input. The first byte chooses the case:
// a description searched with the program's own pattern list of rule 152, or of rule 192, or a whole
// pattern file of the input (read from a file in memory) followed, after a NUL byte, by the description.
// Beside the sanitizers and libFuzzer's timeout (a pattern that makes the search run away), it checks
// the match list: a hit adds exactly one entry under the current tag, with the matching line's texts.

#include "FuzzSupport.h"
#include "validation/THelpCatch.h"
#include "text/Windows1252.h"

#include <cstdint>
#include <memory>

namespace {

using fuzzsupport::require;

THelpCatch& programList(int which)
{
    static std::unique_ptr<THelpCatch> lists[2] = {
        THelpCatch::DoArquivo(QStringLiteral(QARI_SOURCE_DATA_DIR "/srcReg152.dat")),
        THelpCatch::DoArquivo(QStringLiteral(QARI_SOURCE_DATA_DIR "/srcReg192.dat")),
    };
    return *lists[which];
}

void search(THelpCatch& matcher, const QString& description, int tag)
{
    matcher.LimpaMarca(tag);
    require(matcher.Quantidade() == 0, "LimpaMarca left entries of its tag");
    const bool found = matcher.Pesquisa(description);
    require(matcher.Achou() == found, "the found flag disagrees with the result");
    require(matcher.Quantidade() == (found ? 1 : 0), "a search recorded other than one entry per hit");
    if (found) {
        require(matcher.Produto(0) == matcher.Campo1() && matcher.CodigoProduto(0) == matcher.Campo2(),
                "the entry does not hold the matching line's texts");
        require(matcher.LinhaCorrente() >= 0 && matcher.LinhaCorrente() < matcher.Linhas().size(), "matching line out of range");
    }
    bool threw = false;
    try {
        matcher.Produto(1);
    } catch (const std::exception&) {
        threw = true;
    }
    require(threw, "an entry beyond the list was given");
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const int mode = data[0] % 3;
    if (mode < 2) {
        search(programList(mode), Windows1252::decode(input), mode == 0 ? 152 : 192);
        return 0;
    }
    static fuzzsupport::MemoryFile file;
    const qsizetype split = input.indexOf('\0');
    file.set(split < 0 ? input : input.left(split));
    THelpCatch matcher;
    matcher.CarregaArquivo(file.path());
    matcher.setAceitaQualquer(data[0] & 0x80);
    search(matcher, split < 0 ? QString() : Windows1252::decode(input.mid(split + 1)), 7);
    return 0;
}
