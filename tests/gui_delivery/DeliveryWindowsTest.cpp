/*
 * Runs the three delivery windows from the main window's menu handlers: export of a package,
 * handing a package to the transmitter, and asking for a receipt. The windows are modal, so each
 * test passes its steps to whileShown, which performs them from a timer while the handler is still
 * blocked. Steps inside check the window's state; checks after it look at what remains, such as
 * files on disk, recorded launches and the main window's state. Message boxes are answered by the
 * fixture and their texts compared.
 */
#include "DeliveryFixture.h"

#include "TFrmAbreCnpj.h"
#include "TmForm.h"
#include "delivery/TFrmGravaCnpj.h"
#include "delivery/TfrmEnviarQuestionario.h"
#include "delivery/TfrmObterRecibo.h"
#include "delivery/QuestionnaireExport.h"
#include "delivery/TPacker.h"
#include "register/Cnpj.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Runs `trigger` (which shows a window of type W modally) and, once the window is up, `inside` on it.
// False when the window never appeared.
template <typename W>
bool whileShown(const std::function<void()>& trigger, const std::function<void(W*)>& inside)
{
    // The trigger blocks until the modal window closes, so the work has to come from a timer that
    // runs in that window's event loop. The captured locals stay valid because nothing fires after
    // this function has returned.
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<W*>(top);
            if (!window || !window->isVisible() || seen)
                continue;
            // Set, and the timer stopped, before the steps run: they may open boxes with event
            // loops of their own, in which another tick would start the steps a second time.
            seen = true;
            poll.stop();
            inside(window);
            // Closing the window ends the modal loop. Without it the trigger would not return and
            // the test would hang. A failed assertion in the steps leaves only that lambda, so
            // this line is still reached.
            if (window->isVisible())
                window->close();
            // The window may be gone by now, so the walk over the old list of widgets ends here.
            return;
        }
    });
    poll.start();
    trigger();
    // Needed when the window never appeared, as then the timer is still running.
    poll.stop();
    return seen;
}

QString rowRoot(TFrmGravaCnpj* window, int row)
{
    return window->dbgCnpj->item(row, 0)->text();
}

class DeliveryWindows : public DeliveryFixture {};

TEST_F(DeliveryWindows, ExportFromTheMainWindowWritesThePackageAndShowsTheSuccessPage)
{
    // If this company still had errors to correct, the export would be refused and the checks
    // below would fail for the wrong reason.
    ASSERT_TRUE(mustCorrect.isEmpty()) << mustCorrect.join(QLatin1Char('\n')).toStdString();
    QUrl opened;
    QString label;
    const bool shown = whileShown<TFrmGravaCnpj>([this] { window->handlers().mnTransmitirClick(); }, [&](TFrmGravaCnpj* export_) {
        EXPECT_EQ(export_->windowTitle(), QStringLiteral("Transmissão do questionário via Internet"));
        EXPECT_EQ(export_->LblMsg->text(), QStringLiteral("Escolha o CNPJ que será transmitido via Internet"));
        EXPECT_TRUE(export_->pnNet->isHidden());
        ASSERT_EQ(export_->dbgCnpj->rowCount(), 2);
        EXPECT_EQ(rowRoot(export_, 0), clean());
        EXPECT_EQ(rowRoot(export_, 1), pending());
        // The grid stands on its first row; a click on the second and back on the first chooses.
        export_->dbgCnpj->setCurrentCell(1, 0);
        export_->dbgCnpjCellClick(1);
        EXPECT_EQ(export_->empresaSelecionada(), pending());
        export_->dbgCnpj->setCurrentCell(0, 0);
        export_->dbgCnpjCellClick(0);
        QTest::mouseClick(export_->btnGrava, Qt::LeftButton);
        EXPECT_TRUE(boxes->saw(QStringLiteral("Questionário Qari, 11222333, Gravado com Sucesso!"))) << boxes->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(export_->pacoteGerado());
        EXPECT_FALSE(export_->pnNet->isHidden());
        EXPECT_EQ(export_->nbNet->currentIndex(), 1);
        EXPECT_FALSE(export_->btnGrava->isEnabled());
        EXPECT_EQ(export_->btncancela->text(), QStringLiteral("Fechar"));
        // Copied out, because the label cannot be read once the window is gone.
        label = export_->lblgrava->text();
        // Replaces the opening of the address, so the test starts no browser and can compare the
        // address instead.
        export_->abreEndereco = [&opened](const QUrl& url) { opened = url; };
        QTest::mouseClick(export_->BitBtn1, Qt::LeftButton);
        EXPECT_FALSE(export_->isVisible());
    });
    ASSERT_TRUE(shown);
    // The name carries the full 14 digits: root 11222333, branch 0001 and check digits 81.
    const QString package = QDir(out.path()).filePath(QStringLiteral("SPQARIX2400-11222333000181.pck"));
    ASSERT_TRUE(QFileInfo::exists(package));
    EXPECT_EQ(label, QStringLiteral("Atenção!! Pacote gerado: ") + QDir::toNativeSeparators(package) + QStringLiteral("  (")
                         + QString::number(QuestionnaireExport::TamanhoEmKb(QFileInfo(package).size())) + QStringLiteral(" KB)"));
    EXPECT_EQ(opened, QUrl(TFrmGravaCnpj::enderecoEnvio()));
    EXPECT_TRUE(opened.toString().endsWith(QStringLiteral("/anual")));
    TPacker packer;
    packer.SetFileName(package);
    // Reading the signature back shows that the file is a real package and not merely present.
    EXPECT_EQ(packer.CheckSignature(), TCustomPacker::Valid);
    EXPECT_TRUE(workingFiles().isEmpty());
}

TEST_F(DeliveryWindows, ExportOffersTheOpenCompanyAndRefusesOneWithPendingErrors)
{
    // The company open in the navigator is closed by the command and offered in the grid.
    {
        TFrmAbreCnpj dialog(TFrmAbreCnpj::Modo::Abrir, window.get());
        dialog.show();
        // The row is found by its root, so the test does not depend on the order of the list.
        for (int i = 0; i < dialog.LstCnpjs->topLevelItemCount(); ++i) {
            if (dialog.LstCnpjs->topLevelItem(i)->text(0) == pending())
                dialog.LstCnpjs->setCurrentItem(dialog.LstCnpjs->topLevelItem(i));
        }
        dialog.btnokClick();
    }
    ASSERT_NE(window->mForm(), nullptr);
    const bool shown = whileShown<TFrmGravaCnpj>([this] { window->handlers().mnTransmitirClick(); }, [&](TFrmGravaCnpj* export_) {
        // The command must have closed the navigator before its own window came up.
        EXPECT_EQ(window->mForm(), nullptr);
        EXPECT_EQ(export_->dbgCnpj->currentRow(), 1);
        EXPECT_EQ(rowRoot(export_, export_->dbgCnpj->currentRow()), pending());
        EXPECT_EQ(export_->empresaSelecionada(), pending());
        // Emptied so that the comparison below sees the refusal alone and not earlier notices.
        boxes->clear();
        export_->btnGravaClick();
        EXPECT_EQ(boxes->texts(), QStringList{QStringLiteral("Existem Pendências para o Cnpj Selecionado: 99888777.\n"
                                                             "Não foi possível efetuar a gravação!!")});
        EXPECT_GT(window->lstListErros->topLevelItemCount(), 0);
        // After a refusal the window stays ready for another choice: no success page, the export
        // button enabled and the cancel button with its first caption.
        EXPECT_TRUE(export_->pnNet->isHidden());
        EXPECT_TRUE(export_->btnGrava->isEnabled());
        EXPECT_EQ(export_->btncancela->text(), QStringLiteral("&Cancelar"));
    });
    ASSERT_TRUE(shown);
    // A refused export must leave neither a package nor working files behind.
    EXPECT_TRUE(QDir(out.path()).isEmpty());
    EXPECT_TRUE(workingFiles().isEmpty());
    EXPECT_FALSE(window->state().TransmissaoComEmpresaAberta);
}

TEST_F(DeliveryWindows, ExportWithoutCompaniesOnlyWarns)
{
    // The five tables are emptied directly; the main window and its data module are already up at
    // this point.
    for (const char* table : {"InfCad", "InfEco", "InfAtv", "InfReg", "InfJust"})
        database->db().execute(QStringLiteral("delete from ") + QLatin1String(table));
    // The steps are empty because the window is expected not to appear; whileShown then returns
    // false as soon as the handler does.
    const bool shown = whileShown<TFrmGravaCnpj>([this] { window->handlers().mnTransmitirClick(); }, [](TFrmGravaCnpj*) {});
    EXPECT_FALSE(shown);
    EXPECT_EQ(boxes->lastText(), QStringLiteral("Não existe nenhum CNPJ para ser transmitido!"));
}

TEST_F(DeliveryWindows, SendWindowEnablesStepByStepAndHandsThePackageOver)
{
    // Only the path is used and no such file is created. The blank in the folder name matters for
    // the check on the arguments below.
    const QString package = out.path() + QStringLiteral("/Meus Pacotes/SPQARIX2400-11222333000181.pck");
    const bool shown = whileShown<TfrmEnviarQuestionario>([this] { window->handlers().TransmitirQuestionrioviaInternet1Click(); },
                                                          [&](TfrmEnviarQuestionario* send) {
        EXPECT_EQ(send->windowTitle(), QStringLiteral("Transmitir Questionário via Internet"));
        EXPECT_FALSE(send->btnSelecionar->isEnabled());
        EXPECT_FALSE(send->btnEnviar->isEnabled());

        send->cbCiente->click();
        EXPECT_TRUE(send->btnSelecionar->isEnabled());
        EXPECT_FALSE(send->btnEnviar->isEnabled());

        ui.openFile.clear();   // chooser cancelled
        QTest::mouseClick(send->btnSelecionar, Qt::LeftButton);
        EXPECT_FALSE(send->btnEnviar->isEnabled());

        // From here on the chooser returns this path each time, including after the box is
        // unticked and ticked again.
        ui.openFile = package;
        QTest::mouseClick(send->btnSelecionar, Qt::LeftButton);
        EXPECT_EQ(ui.openCaption, QStringLiteral("Transmitir questionário via internet"));
        EXPECT_EQ(ui.openStartFolder, database->folder());
        EXPECT_EQ(send->edtPacote->text(), QDir::toNativeSeparators(package));
        EXPECT_TRUE(send->btnEnviar->isEnabled());

        // Unticking forgets the choice.
        send->cbCiente->click();
        EXPECT_FALSE(send->btnSelecionar->isEnabled());
        EXPECT_FALSE(send->btnEnviar->isEnabled());
        EXPECT_TRUE(send->edtPacote->text().isEmpty());
        EXPECT_TRUE(send->pacote().isEmpty());
        send->cbCiente->click();
        // Ticking again does not bring the old choice back; the package has to be selected once
        // more.
        EXPECT_FALSE(send->btnEnviar->isEnabled());

        QTest::mouseClick(send->btnSelecionar, Qt::LeftButton);
        QTest::mouseClick(send->btnEnviar, Qt::LeftButton);
        // A successful start leaves the window open, so the same package can be sent again below.
        EXPECT_TRUE(send->isVisible());

        // A transmitter that cannot be started is reported, not ignored.
        transmitter.succeed = false;
        QTest::mouseClick(send->btnEnviar, Qt::LeftButton);
        EXPECT_EQ(boxes->lastText(), Transmitter::startFailedText(Transmitter::programPath()));
    });
    ASSERT_TRUE(shown);
    // One start that succeeded and one that failed: the recorder counts both.
    ASSERT_EQ(transmitter.launches.size(), 2);
    EXPECT_EQ(transmitter.launches.first().program, Transmitter::programPath());
    // The path arrives as one argument, not split at its blank and not wrapped in quotes.
    EXPECT_EQ(transmitter.launches.first().arguments, QStringList{QDir::toNativeSeparators(package)});
}

TEST_F(DeliveryWindows, ReceiptChecksTheCnpjBeforeStartingTheTransmitter)
{
    const QString root = QStringLiteral("12345678");
    // The check digits are calculated to fit the suffix 0000, so the suffix is the only thing
    // wrong and its own message must appear.
    const QString zeroSuffix = root + QStringLiteral("0000") + Cnpj::DigitosVerificadores(root + QStringLiteral("0000"));
    struct Case {
        QString typed;
        QString message;   // empty: accepted
    };
    // In turn: 13 digits instead of 14, nothing at all, a zero suffix, wrong check digits and a
    // valid number. For 123456780001 the check digits are 95, so the ending 99 is refused and 95
    // accepted.
    const Case cases[] = {
        {QStringLiteral("1234567800019"), QStringLiteral("CNPJ Incompleto.")},
        {QString(), QStringLiteral("CNPJ Incompleto.")},
        {zeroSuffix, QStringLiteral("Sufixo inválido.")},
        {QStringLiteral("12345678000199"), QStringLiteral("CNPJ Inválido.")},
        {QStringLiteral("12345678000195"), QString()},
    };
    const bool shown = whileShown<TfrmObterRecibo>([this] { window->handlers().mnObterReciboClick(); }, [&](TfrmObterRecibo* receipt) {
        EXPECT_EQ(receipt->windowTitle(), QStringLiteral("Obter Recibo de Entrega"));
        EXPECT_EQ(receipt->Label1->text(), QStringLiteral("Informe o CNPJ para obter o Recibo de Entrega:"));
        for (const Case& c : cases) {
            receipt->edtCnpj->clear();
            receipt->edtCnpj->setFocus();
            // The same field serves each case, so it is emptied and the cursor put at the start
            // before typing.
            receipt->edtCnpj->setCursorPosition(0);
            QTest::keyClicks(receipt->edtCnpj, c.typed);
            EXPECT_EQ(receipt->cnpjInformado(), c.typed);
            boxes->clear();
            // Remembered per case, so that a refusal can be shown to have started nothing.
            const int launchesBefore = int(transmitter.launches.size());
            QTest::mouseClick(receipt->btnObterRecibo, Qt::LeftButton);
            if (c.message.isEmpty()) {
                EXPECT_TRUE(boxes->boxes.isEmpty()) << c.typed.toStdString();
                EXPECT_EQ(transmitter.launches.size(), launchesBefore + 1);
            } else {
                // Exactly one box: checking stops at the first fault found. The assertion also
                // guards the reading of the first entry below.
                ASSERT_EQ(boxes->boxes.size(), 1) << c.typed.toStdString();
                EXPECT_EQ(boxes->boxes.first().title, QStringLiteral("Erro!"));
                EXPECT_EQ(boxes->boxes.first().text, c.message) << c.typed.toStdString();
                EXPECT_EQ(transmitter.launches.size(), launchesBefore);
            }
        }
        EXPECT_TRUE(receipt->isVisible());
    });
    ASSERT_TRUE(shown);
    // Of the five cases only the last one may have reached the transmitter.
    ASSERT_EQ(transmitter.launches.size(), 1);
    EXPECT_EQ(transmitter.launches.first().program, Transmitter::programPath());
    // The order counts as well as the content, since the lists are compared element by element;
    // the number is passed as 14 bare digits.
    EXPECT_EQ(transmitter.launches.first().arguments,
              (QStringList{QStringLiteral("-c"), QStringLiteral("2024"), QStringLiteral("12345678000195"), QStringLiteral("QARIX"),
                           QStringLiteral("X")}));
}

}
