#pragma once

#include "delivery/Transmitter.h"

class Interaction;

// Plugs the export, sending and receipt windows into the main window's commands ("Gravar Questionário
// para envio ao ZENA", "Transmitir Questionário via Internet", "Obter Recibo de Entrega").
// `ui` answers their questions and choices (the program's dialogs by default); `launcher` starts the
// transmitter program (detached by default). Tests pass their own.
void registerDeliveryWindows(Interaction* ui = nullptr, Transmitter::Launcher launcher = {});
