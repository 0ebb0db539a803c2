// The main-window test helpers (message-box answerer, application object) shared with test_gui.
#include "../gui/GuiTestSupport.cpp"
