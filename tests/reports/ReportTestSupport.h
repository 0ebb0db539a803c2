#pragma once

#include "../validation/CompanyFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include "context/HeadlessContext.h"
#include "reports/PdfOutput.h"
#include "reports/ReportDocument.h"
#include "reports/ReportErrorBox.h"
#include "store/TDmquestionario.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Reports draw text, which needs the font system of a GUI application (off screen here).
inline void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "qari-test";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

// The text of a PDF file as poppler reads it back, laid out as on the page; pages end with a form feed.
inline QString pdfText(const QString& path, int page = 0)
{
    QStringList args{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << path << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), args);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Pages counted by poppler.
inline int pdfPages(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    if (!process.waitForFinished(30000))
        return -1;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// Every page of a document as a PNG in the test output folder, for review.
inline void savePages(const ReportDocument& document, const QString& prefix)
{
    const QString dir = testsupport::outputDir() + QStringLiteral("/reports");
    QDir().mkpath(dir);
    for (int i = 0; i < document.pageCount(); ++i)
        document.renderPage(i, 150).save(QStringLiteral("%1/%2-%3.png").arg(dir, prefix).arg(i + 1, 2, 10, QLatin1Char('0')));
}

// Records the report error boxes instead of showing them.
struct ErrorBoxRecorder {
    QStringList texts;
    QString title;
    ReportErrorBox::Handler previous;
    ErrorBoxRecorder()
    {
        previous = ReportErrorBox::setHandler([this](const QString& t, const QString& text) {
            title = t;
            texts.append(text);
        });
    }
    ~ErrorBoxRecorder() { ReportErrorBox::setHandler(previous); }
};

// A database with a data module and the program's context, for printing companies.
class ReportFixture : public ::testing::Test {
protected:
    static QString root() { return QStringLiteral("11222333"); }

    void SetUp() override
    {
        ensureGuiApplication();
        context.setAnoPesquisa(QStringLiteral("2024"));
        context.setTituloAplicacao(QStringLiteral("QARI - 2024"));
        context.publish();
        DbUtils::ClearDatabaseDefault();
        dm = std::make_unique<TDmquestionario>(&test.db(), &ui);
    }
    void TearDown() override
    {
        dm.reset();
        DbUtils::ClearDatabaseDefault();
    }

    void addCompany(const QString& empresa, const FieldValues& cad = completeRegistration()) { ::addCompany(test.db(), empresa, cad); }
    // Sets columns of one of the company's rows ("InfEco", {{"VA005", 1234567}}); a null QVariant stores null.
    void setValues(const QString& table, const QString& empresa, const QList<std::pair<QString, QVariant>>& values)
    {
        for (const auto& [column, value] : values)
            test.db().execute(QStringLiteral("update %1 set %2 = :v where EMPRESA = :e").arg(table, column),
                              {{QStringLiteral("v"), value}, {QStringLiteral("e"), empresa}});
    }
    // Writes the document to a PDF in a temporary folder and returns the path.
    QString writePdf(const ReportDocument& document, const QString& name)
    {
        const QString path = out.filePath(name);
        QString error;
        EXPECT_TRUE(PdfOutput::grava(document, path, name, &error)) << error.toStdString();
        return path;
    }

    HeadlessContext context;
    TestDatabase test;
    ScriptedInteraction ui;
    std::unique_ptr<TDmquestionario> dm;
    QTemporaryDir out;
};
