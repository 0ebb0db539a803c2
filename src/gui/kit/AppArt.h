#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// The program's pictures, drawn in code: the frame's background tile and logo, the splash picture,
// the command icons of the menu and tool bar, and one icon per error-list image index.
class AppArt {
public:
    static QImage backgroundTile();
    static QImage logo();
    static QImage splashPicture();
    // Icons by command name ("novo", "abrir", "fechar", "impressora", "branco", "preenchido",
    // "critica", "erros", "gravar", "internet", "transmitir", "localizar", "recibo", "sair",
    // "calculadora", "backup", "restaurar", "importar", "reparar", "ajuda", "produtos", "empresa").
    static QIcon commandIcon(const QString& name);
    // Icons of the error list: 18 justify, 19 must correct, 21 confirm, 23 nothing found, 3 list empty.
    static QIcon errorIcon(int imageIndex);
};
