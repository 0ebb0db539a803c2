#pragma once

class IApoioValidacao;
class IContextoQari;
class ShellCommands;
class TDmquestionario;

// What a chapter window is handed when it is built: the data module whose datasets it edits, the
// program's context and validation support and, under the main window, the shell. A chapter driven
// without the main window has no shell: it then locks and renames nothing.
struct ChapterServices {
    TDmquestionario* dataModule = nullptr;
    ShellCommands* shell = nullptr;
    IContextoQari* context = nullptr;
    IApoioValidacao* support = nullptr;
};
