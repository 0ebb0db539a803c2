#pragma once

#include <QChar>
#include <QString>

class Dataset;
class QWidget;

// The input rules the chapter windows attach to their fields. Key filters receive the field and the
// typed character (8 backspace, 9 Tab, 13 Enter, 3 Ctrl+C, 22 Ctrl+V, or the character itself); they
// let it through, set it to null to discard it, move the focus, or throw KeyRuleError with the text
// to show. Attach them with FieldKeyFilter::attach or the attach helpers below.
class InputRules {
public:
    static constexpr char16_t kBackspace = 8;
    static constexpr char16_t kTab = 9;
    static constexpr char16_t kEnter = 13;
    static constexpr char16_t kCtrlC = 3;
    static constexpr char16_t kCtrlV = 22;

    static void TeclaNumero(QWidget* control, QChar& key);
    static void TeclaNumero1a9(QWidget* control, QChar& key);
    static void TeclaEnter(QWidget* control, QChar& key);
    static void TeclaLetra(QWidget* control, QChar& key);
    // Digits pass (false); Enter moves on (false); any other key is discarded and answers true.
    static bool TeclaNaoNumero(QWidget* control, QChar& key);
    // The street-number rule: any key but Tab, Enter or a digit records "S/N" in the field (and in
    // its column when a dataset is given); a digit or Tab on "S/N" starts a fresh number.
    static void TeclaSemNumero(QWidget* control, QChar& key, Dataset* dataset = nullptr, const QString& field = {});

    // The exit check: true (after the error box) when the trimmed text is not empty and only digits.
    static bool ApenasNumeros(QWidget* control);
    // Moves the focus on when the field is full and its row is being edited (null dataset: no row test).
    static bool AvancaCampo(QWidget* edit, int minimumLength, const Dataset* dataset = nullptr);
    // Gives a read-only note the shape of a speech balloon (20 pixels taller, tail at the lower left).
    static void FormaBalao(QWidget* note);

    // Whether a clipboard text counts as a whole number for Ctrl+V in a numeric field.
    static bool isWholeNumberText(const QString& text);
    // Focus to the next control of the field's window that can take it.
    static void SelecionaProximo(QWidget* from);
    // Fields bound to a column: named "db…" or carrying the "dataField" property.
    static bool isDataAware(const QWidget* control);
    // Text of an edit, memo or combo box; setting it replaces the whole text.
    static QString controlText(const QWidget* control);
    static void setControlText(QWidget* control, const QString& text);

    // Helpers for chapter windows: key rule, copy lock and empty menu in one call.
    static void attachTeclaNumero(QWidget* field);
    static void attachTeclaNumero1a9(QWidget* field);
    static void attachTeclaEnter(QWidget* field);
    static void attachTeclaLetra(QWidget* field);
    static void attachTeclaSemNumero(QWidget* field, Dataset* dataset = nullptr, const QString& column = {});
    static void attachCopyLock(QWidget* field);
    // Runs ApenasNumeros when the field loses the focus and sends the focus back when it refuses.
    static void attachApenasNumeros(QWidget* field);
};
