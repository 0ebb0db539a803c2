#pragma once

#include "ErrorSelection.h"
#include "context/IListaErros.h"
#include "validation/ValidationResult.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class ErrorMark;
class IApoioValidacao;
class Interaction;
class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TDmquestionario;
class TfrmDetErros;

// The error list of the main window (lstListErros) and its commands: a run of the check fills it
// sorted by caption, red; an empty run shows "Nenhum Erro Encontrado!" in blue. A click selects an
// error and hands its fields to the navigator (errorSelected), a double click or F1 opens its details,
// the pop-up menu prints, copies and selects all.
//
// Each entry keeps its image index in Qt::UserRole + 1 and its running number in Qt::UserRole + 2.
// It is also the error list that the program's context hands out (IListaErros).
class ValidationRunner : public QObject, public IListaErros {
    Q_OBJECT
public:
    static constexpr int kImageRole = 0x0100 + 1;
    static constexpr int kNumberRole = 0x0100 + 2;

    explicit ValidationRunner(QTreeWidget* lstListErros, QObject* parent = nullptr);
    ~ValidationRunner() override;

    // The panel shown and hidden with the list (Panel2), the two "Exibir Lista de Erros" commands
    // (sbVerErros, mnVerErros), where messages go, the outline item of a chapter code
    // (LocalizaFormulario) and the images by index. All optional.
    void setPainel(QWidget* panel) { m_panel = panel; }
    void setComandosLista(const QList<QAction*>& actions) { m_listCommands = actions; }
    void setInteraction(Interaction* ui) { m_ui = ui; }
    // The pattern files of rules 152 and 192 that the error details list.
    void setSupport(IApoioValidacao* support) { m_support = support; }
    void setLocalizaFormulario(std::function<int(const QString& code)> localiza) { m_localiza = std::move(localiza); }
    void setIconProvider(std::function<QIcon(int)> provider) { m_icons = std::move(provider); }

    // "Verificar Pendências" once the guard has let it go: runs the check on the open company and shows
    // the list; true when errors were found (TemPendencias). With the navigator open the panel is shown.
    // Given a mark, the run writes it with the acknowledgements it prunes, in one transaction.
    bool Executa(TDmquestionario& dm, bool navegadorAberto, const ErrorMark* marca = nullptr);
    // Shows a result already computed (the list display after a run).
    void MostraResultado(const ValidationResult& result, bool navegadorAberto);
    // "Exibir Lista de Erros" once the guard has let it go: shows or hides the panel.
    void AlternaLista();
    // The list title's click: hides the panel.
    void Esconde();
    // A company was closed: empty list, hidden panel.
    void Limpa();

    // IListaErros: entries added one by one, in order, red.
    void clear() override;
    void add(const QString& caption, int imageIndex) override;
    int count() const override;

    bool ListaVisivel() const { return m_visible; }
    bool ListaComErros() const { return m_hasErrors; }
    bool TemPendencias() const { return m_found; }
    QString Razao() const { return m_razao; }
    const ValidationResult& resultado() const { return m_result; }
    QStringList legendas() const;   // the list's captions in list order (the printed report)

    // Handlers of the list and its pop-up menu.
    void lstListErrosClick();
    void lstListErrosDblClick();
    void MnuClipBoardClick();
    void mnuSelecionartudoClick();
    void PmnImprimiErrosClick();

    QTreeWidget* lstListErros() const { return m_list; }
    QMenu* PMnImpErros() const { return m_menu; }
    TfrmDetErros* detalhes() const;

signals:
    // An error was chosen: the main window fills its navigation state and the navigator opens the
    // chapter of the first field.
    void errorSelected(const ErrorSelection& selection);
    // The first field's chapter is not in the navigator: select the navigator's first outline item.
    void firstOutlineItemRequested();
    // "Imprimir Erros": print the report of the list.
    void printRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recordCheck(TDmquestionario& dm, const ValidationResult& result);
    void setTextColor(const QColor& color);
    void addNoErrorLine(int imageIndex);
    void showPanel(bool visible);
    void setListCommands(bool enabled, const QString& text);
    QIcon iconOf(int imageIndex) const;

    QTreeWidget* m_list;
    QMenu* m_menu = nullptr;
    QPointer<QWidget> m_panel;
    QList<QAction*> m_listCommands;
    Interaction* m_ui = nullptr;
    IApoioValidacao* m_support = nullptr;
    std::function<int(const QString&)> m_localiza;
    std::function<QIcon(int)> m_icons;
    QPointer<TfrmDetErros> m_details;
    ValidationResult m_result;
    QString m_razao;
    bool m_visible = false;
    bool m_hasErrors = false;
    bool m_found = false;
};
