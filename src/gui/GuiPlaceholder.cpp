// Keeps the window library non-empty until its first window lands.
namespace qari_gui_placeholder { int unused = 0; }
