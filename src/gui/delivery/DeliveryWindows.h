#pragma once

#include "delivery/Transmitter.h"

class Interaction;

// Registers the export, sending and receipt windows as the shell's delivery part (ShellFeatures::Delivery):
// "Gravar Questionário para envio ao ZENA", "Transmitir Questionário via Internet", "Obter Recibo de Entrega".
// `ui` answers their questions and choices (the program's dialogs by default); `launcher` starts the
// transmitter program (detached by default). Tests pass their own.
void registerDeliveryWindows(Interaction* ui = nullptr, Transmitter::Launcher launcher = {});
