#pragma once

class Dataset;
class Interaction;

// Posts a dataset that is being edited and puts it back into edit mode: true when it posted. On failure
// shows "Não foi possível efetuar a gravação de: <name> / com a seguinte mensagem: / <message>" and
// answers false; any other state answers false.
bool GravaPendente(Dataset& dataset, Interaction* ui);
