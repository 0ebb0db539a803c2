// Keeps the core library non-empty until its first subsystem lands.
namespace qari_core_placeholder { int unused = 0; }
