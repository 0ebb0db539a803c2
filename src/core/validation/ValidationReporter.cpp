/*
 * Turns the outcomes of rules into numbered entries. The routines end in MostraErro, which stores
 * the entry in the result and feeds the focus list and the error list where they are set.
 * ConfirmeErro and JustifiqueErro first ask the acknowledgement check whether the error is still
 * open, and set the kind that MostraErro copies into the entry. Limpa has to come before the first
 * report of a run.
 */
#include "ValidationReporter.h"

#include "ErrorCaption.h"
#include "TCamposFocus.h"
#include "context/IListaErros.h"

void ValidationReporter::Limpa()
{
    m_result = ValidationResult();
    m_kind = ErrorKind::Corrija;
    m_indice = 0;
    if (m_focus)
        m_focus->Limpa();
    if (m_list)
        m_list->clear();
}

void ValidationReporter::MostraErro(int codigo, bool condicao, const QString& texto, const QString& textoEntrada,
                                    const QStringList& campos)
{
    if (condicao) {
        ValidationEntry entry;
        entry.codigo = codigo;
        entry.kind = m_kind;
        entry.texto = textoEntrada.isEmpty() ? texto : textoEntrada;
        entry.caption = LegendaErro(codigo, entry.texto);
        entry.campos = campos;
        // Only a reported error uses up a number, so it equals the entry's position in the result,
        // provided ReiniciaIndice is not called while entries are already stored.
        entry.indice = m_indice++;
        if (m_focus)
            m_focus->Adiciona(campos);
        if (m_list)
            m_list->add(entry.caption, entry.imageIndex());
        m_result.entries.append(entry);
    }
    // Reset for a false condition as well, so that a kind set for one rule cannot carry over to
    // the next.
    m_kind = ErrorKind::Corrija;
}

bool ValidationReporter::pendente(int codigo, bool condicao)
{
    // With no check installed, an error counts as pending.
    return m_acknowledgement ? m_acknowledgement(FormataCodigo(codigo), condicao) : true;
}

void ValidationReporter::ConfirmeErro(int codigo, bool condicao, const QString& texto, const QString& textoEntrada,
                                      const QStringList& campos)
{
    m_kind = ErrorKind::Confirme;
    // The call stands ahead of the test because the check has to be told of a false condition too;
    // testing condicao first would skip it.
    const bool emAberto = pendente(codigo, condicao);
    if (!(condicao && emAberto)) {
        m_kind = ErrorKind::Corrija;   // what reporting a false condition leaves; no text is needed
        return;
    }
    // The fallback to texto is settled before the suffix is added: MostraErro sees only the
    // finished text and could no longer tell that textoEntrada was empty.
    MostraErro(codigo, true, TextoConfirme(texto), TextoConfirme(textoEntrada.isEmpty() ? texto : textoEntrada), campos);
}

void ValidationReporter::JustifiqueErro(int codigo, bool condicao, const QString& texto,
                                        const QString& textoEntrada, const QStringList& campos)
{
    m_kind = ErrorKind::Justifique;
    const bool emAberto = pendente(codigo, condicao);
    if (!(condicao && emAberto)) {
        m_kind = ErrorKind::Corrija;
        return;
    }
    MostraErro(codigo, true, TextoJustifique(texto), TextoJustifique(textoEntrada.isEmpty() ? texto : textoEntrada),
               campos);
}

void ValidationReporter::ErroSeZero(int codigo, const QString& texto, const QString& textoEntrada,
                                    const QStringList& campos, double valor)
{
    // An empty entry text stands for the rule's text before the suffixes are added, so that the entry
    // reads "<text> inválido. Campo deve ser diferente de ZERO" rather than starting with the suffix.
    if (valor != 0) {
        // The comparison is exact, so 0.001 reports nothing. The kind ends up as MostraErro would
        // leave it.
        m_kind = ErrorKind::Corrija;
        return;
    }
    const QString entrada = textoEntrada.isEmpty() ? texto : textoEntrada;
    const QString invalido = QStringLiteral(" inválido");
    MostraErro(codigo, true, TextoSeZero(texto + invalido), TextoSeZero(entrada + invalido), campos);
}

void ValidationReporter::ErroTamanho(int codigo, const QString& valor, int minimo, int maximo, const QString& texto,
                                     const QString& textoEntrada, const QStringList& campos)
{
    // Blanks at either end do not count, so a value of only blanks has length 0.
    const int tamanho = static_cast<int>(valor.trimmed().size());
    const QString entrada = textoEntrada.isEmpty() ? texto : textoEntrada;
    // With minimo 3 and maximo 5, length 2 reports "menor", length 6 reports "maior" and 3 to 5
    // report nothing. A maximo of 0 means no upper limit.
    if (tamanho < minimo) {
        MostraErro(codigo, true, TextoTamanho(texto, QStringLiteral("menor"), minimo),
                   TextoTamanho(entrada, QStringLiteral("menor"), minimo), campos);
    } else if (maximo != 0 && tamanho > maximo) {
        MostraErro(codigo, true, TextoTamanho(texto, QStringLiteral("maior"), maximo),
                   TextoTamanho(entrada, QStringLiteral("maior"), maximo), campos);
    }
}
