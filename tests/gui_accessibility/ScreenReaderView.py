#!/usr/bin/python3
"""The program as a screen reader meets it: through the AT-SPI accessibility bus, not from inside Qt.

Run under an X server and a session bus (CTest runs it inside xvfb-run and dbus-run-session):

    ScreenReaderView.py QARI QARI_CLI

It prepares a database with one company, starts the window program with Qt's AT-SPI bridge on, opens the
company, and then reads what a screen reader reads: the tool bar and its buttons, every field of every
chapter (name, role, value), the order in which Tab moves through each chapter (real key presses), and the
entries of the error list after "Verificar Pendências". It prints what it found and fails on every fault.
"""

import os
import re
import sqlite3
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

ROOT = "11222333"
COMPANY = "CONSTRUTORA EXEMPLO LTDA"
SAME_LINE = 10  # pixels: fields whose tops differ by less stand on one line

# Roles of the controls whose value the user changes.
FIELD_ROLES = {
    Atspi.Role.TEXT: "texto",
    Atspi.Role.ENTRY: "texto",
    Atspi.Role.PASSWORD_TEXT: "texto",
    Atspi.Role.COMBO_BOX: "lista",
    Atspi.Role.SPIN_BUTTON: "número",
    Atspi.Role.CHECK_BOX: "caixa de seleção",
    Atspi.Role.RADIO_BUTTON: "botão de opção",
}
DIALOG_ROLES = {Atspi.Role.DIALOG, Atspi.Role.ALERT}
# "22A Incorporação ...", "01 Ligado à construção", "65 Valor da descrição 2 do item 65"
ITEM_NAME = re.compile(r"^(\d+)[A-Z]?\d?\s+\S")

faults = []
VALUES = []  # every value read from a field


def fault(text):
    faults.append(text)
    print("FALHA: " + text, flush=True)


def pump(seconds=0.0):
    """Lets the bus deliver what is waiting (events, replies) for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(condition, timeout=20.0, what="", quiet=False):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        pump()
        try:
            found = condition()
        except GLib.Error:
            found = None
        if found:
            return found
        time.sleep(0.05)
    if not quiet:
        raise TimeoutError("não apareceu: " + what)
    return None


def children(node):
    try:
        return [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except GLib.Error:
        return []


def walk(node, depth=0, limit=60, prune=None):
    """Every object under node, depth first, as a screen reader's review cursor goes; prune: subtrees left out."""
    if node is None or depth > limit:
        return
    yield node
    if depth > 0 and prune is not None and prune(node):
        return
    for child in children(node):
        if child is not None:
            yield from walk(child, depth + 1, limit, prune)


# Lists, menus and bars around a chapter: not part of its form.
def around_chapter(n):
    return role(n) in (Atspi.Role.TREE, Atspi.Role.TREE_TABLE, Atspi.Role.TABLE, Atspi.Role.MENU_BAR,
                       Atspi.Role.TOOL_BAR, Atspi.Role.STATUS_BAR)


def states(node):
    try:
        return node.get_state_set()
    except GLib.Error:
        return Atspi.StateSet.new([])


def has(node, state):
    return states(node).contains(state)


def name(node):
    try:
        return (node.get_name() or "").strip()
    except GLib.Error:
        return ""


def role(node):
    try:
        return node.get_role()
    except GLib.Error:
        return None


def dump(node, depth=0, limit=6):
    """The tree as a screen reader's object navigation shows it, for the log of a failure."""
    if node is None or depth > limit:
        return
    r = role(node)
    print("%s%s %r" % ("  " * depth, r.value_nick if r else "?", name(node)))
    for child in children(node):
        dump(child, depth + 1, limit)


def find(node, predicate):
    for item in walk(node):
        if predicate(item):
            return item
    return None


def find_all(node, predicate):
    return [item for item in walk(node) if predicate(item)]


def text_of(node):
    """The value a screen reader speaks for a field."""
    r = role(node)
    if r in (Atspi.Role.CHECK_BOX, Atspi.Role.RADIO_BUTTON):
        return "marcado" if has(node, Atspi.StateType.CHECKED) else "não marcado"
    text = node.get_text_iface() if hasattr(node, "get_text_iface") else None
    if text is not None:
        try:
            return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))
        except GLib.Error:
            pass
    value = node.get_value_iface() if hasattr(node, "get_value_iface") else None
    if value is not None:
        try:
            return str(Atspi.Value.get_current_value(node))
        except GLib.Error:
            pass
    if r == Atspi.Role.COMBO_BOX:
        # Qt names a combo box after its label and gives its current text as the child's name or its own description.
        for child in walk(node):
            if child is not node and has(child, Atspi.StateType.SELECTED) and name(child):
                return name(child)
    return None


def extents(node):
    box = node.get_extents(Atspi.CoordType.SCREEN)
    return (box.x, box.y, box.width, box.height)


def before(a, b):
    """The form puts a before b: on one line a stands to the left; else a stands above b, their columns overlapping."""
    if abs(a[1] - b[1]) < SAME_LINE:
        return a[0] < b[0]
    overlap = a[0] < b[0] + b[2] and b[0] < a[0] + a[2]
    return overlap and a[1] < b[1]


def press(node):
    """The default action of a button or menu item, as a screen reader's "activate" does."""
    # A button that opens a modal window answers only when the window closes, and one that closes its
    # window answers from an object that is gone: neither answer is waited for.
    Atspi.set_timeout(1000, 60000)
    try:
        node.do_action(0)
    except GLib.Error as error:
        if "reply" not in str(error) and "No such object" not in str(error):
            raise
    finally:
        Atspi.set_timeout(25000, 60000)
    pump(0.1)


def key(keysym):
    Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)
    pump(0.02)


class Program:
    """The window program under the accessibility bus, found among the desktop's applications by its process."""

    def __init__(self, qari, folder):
        env = dict(os.environ)
        env.update({"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1"})
        env.pop("QARI_EXIT_AFTER_SHOW", None)
        self.process = subprocess.Popen([qari, "--db-dir", folder, "--no-splash"], env=env)
        self.app = wait_for(self._find, 60, "o programa no barramento de acessibilidade")
        self.box_texts = []

    def _find(self):
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except GLib.Error:
                continue
        return None

    def windows(self):
        return [w for w in children(self.app) if w is not None]

    def main_window(self):
        for w in self.windows():
            if role(w) == Atspi.Role.FRAME and name(w).startswith("QARI"):
                return w
        return None

    def dialogs(self):
        return [w for w in self.windows() if role(w) in DIALOG_ROLES and has(w, Atspi.StateType.SHOWING)]

    def answer_boxes(self, seconds=1.0, keep=None):
        """Answers the message boxes that come up on their own, noting their text; keep: a dialog title to leave open."""
        end = time.monotonic() + seconds
        answered = 0
        while time.monotonic() < end and answered < 20:
            pump(0.05)
            for dialog in self.dialogs():
                if keep and name(dialog) == keep:
                    return dialog
                texts = [name(n) for n in walk(dialog) if role(n) == Atspi.Role.LABEL and name(n)]
                self.box_texts.append("%s: %s" % (name(dialog), " / ".join(texts)))
                buttons = [b for b in walk(dialog) if role(b) == Atspi.Role.PUSH_BUTTON and has(b, Atspi.StateType.SHOWING)]
                preferred = [b for b in buttons if name(b).replace("&", "") in ("Sim", "OK", "Ok", "Fechar")]
                target = (preferred or buttons or [None])[0]
                answered += 1
                if target is not None:
                    press(target)
                else:
                    key(0xFF1B)  # Escape
                end = time.monotonic() + seconds
        return None

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()


def prepare_database(cli, folder):
    def run(*args):
        subprocess.run([cli, "--db-dir", folder, *args], check=True, stdout=subprocess.DEVNULL)

    run("init")
    run("register", ROOT, "0001", "81")
    db = sqlite3.connect(os.path.join(folder, "DbQari.db"))
    db.execute(
        "update InfCad set RAZAO = ?, SIGLAUF = 'SP', CODUFEMP = '35', UF = '35', MUNICIP = 'São Paulo', "
        "CODMUNEMP = '50308', SGLUFUC = 'SP', CODUFUC = '35', NMUNUC = 'São Paulo', CODMUNUC = '50308', "
        "CONSORCIO = '01', SITCAD = '01', MUDEST = '00', OUTFORMASLIG = '00', SITE = 'www.exemplo.com.br', "
        "LOGRAD = 'DAS FLORES', DESC_LOG = 'RUA', NUMLOG = '100', CEP = '01001000', DDD = '11', TELEFONE = '32223333', "
        "CNAE = '4120', DVCNAE = '4', UCALT = '0001', DVUCALT = '81', NOMLOGUC = 'DAS FLORES', DESC_LOG_UC = 'RUA', "
        "NUMLOGUC = '100', CEPUC = '01001000', DDDUC = '11', TELUC = '32223333' where EMPRESA = ?",
        (COMPANY, ROOT),
    )
    db.commit()
    db.close()


def check_tool_bar(window):
    bar = find(window, lambda n: role(n) == Atspi.Role.TOOL_BAR)
    if bar is None:
        fault("a barra de ferramentas não está na árvore de acessibilidade")
        return
    print("Barra de ferramentas: %r" % name(bar))
    if name(bar) in ("", "ToolBar"):
        fault("a barra de ferramentas se anuncia como %r" % name(bar))
    buttons = [b for b in children(bar) if role(b) in (Atspi.Role.PUSH_BUTTON, Atspi.Role.TOGGLE_BUTTON)]
    names = [name(b) for b in buttons if has(b, Atspi.StateType.SHOWING)]
    print("  botões: " + " | ".join(names))
    for b in buttons:
        if has(b, Atspi.StateType.SHOWING) and not name(b):
            fault("botão sem nome na barra de ferramentas")
    importar = [n for n in names if n.startswith("Importar Dados de")]
    if not importar or not re.match(r"^Importar Dados de \d{4}$", importar[0]):
        fault("o botão do ano anterior se anuncia como %r" % (importar[0] if importar else None))


def open_company(program, window, watch):
    button = wait_for(lambda: find(window, lambda n: role(n) == Atspi.Role.PUSH_BUTTON and name(n) == "Abrir CNPJ"
                                   and has(n, Atspi.StateType.ENABLED)), 20, "o botão Abrir CNPJ habilitado")
    press(button)
    dialog = wait_for(lambda: program.answer_boxes(0.2, keep="Abrir Questionário"), 20, "o diálogo Abrir Questionário")
    # The company's row: a screen reader user moves to it with the arrows and confirms with Enter.
    rows = find_all(dialog, lambda n: name(n) == ROOT)
    if not rows:
        fault("a empresa %s não se lê na lista do diálogo Abrir Questionário" % ROOT)
    else:
        row_text = [name(n) for n in find_all(dialog, lambda n: name(n) in (ROOT, COMPANY))]
        print("Abrir Questionário: " + " | ".join(row_text))
    lst = find(dialog, lambda n: role(n) in (Atspi.Role.TREE_TABLE, Atspi.Role.TREE, Atspi.Role.TABLE, Atspi.Role.LIST))
    if lst is not None:
        print("  lista de empresas: %s %r" % (role(lst).value_nick, name(lst)))
        lst.add_row_selection(0)   # the screen reader's "select"
        pump(0.2)
    ok = find(dialog, lambda n: role(n) == Atspi.Role.PUSH_BUTTON and name(n).replace("&", "") == "OK")
    press(ok)
    pump(0.5)
    outline = wait_for(lambda: find(window, lambda n: role(n) in (Atspi.Role.TREE_TABLE, Atspi.Role.TREE)
                                 and name(n) == "Capítulos do questionário"), 20, "o navegador de capítulos", quiet=True)
    if outline is None:
        for text in program.box_texts:
            print("  caixa de mensagem: " + text)
        dump(program.app, limit=5)
        raise TimeoutError("o navegador de capítulos não apareceu")
    return outline


def focused(app):
    for n in walk(app):
        if has(n, Atspi.StateType.FOCUSED) and role(n) not in (Atspi.Role.FRAME, Atspi.Role.DIALOG):
            return n
    return None


class FocusWatch:
    """What the screen reader speaks when the focus moves: the object of the last focus event."""

    def __init__(self):
        self.last = None
        self.listener = Atspi.EventListener.new(self._event)
        self.listener.register("object:state-changed:focused")

    def _event(self, event):
        if event.detail1 == 1:
            self.last = event.source

    def after(self, action, timeout=2.0):
        self.last = None
        action()
        end = time.monotonic() + timeout
        while self.last is None and time.monotonic() < end:
            pump(0.01)
        return self.last


def field_label(n):
    return "%s %r" % (FIELD_ROLES.get(role(n), role(n).value_nick if role(n) else "?"), name(n))


def read_chapter(program, window, outline, watch, title):
    """Reads the fields of the chapter on screen and walks it with Tab."""
    # The chapter is the part of the main window right of the outline.
    ox = extents(outline)
    fields = []
    for n in walk(program.app, prune=around_chapter):
        if role(n) not in FIELD_ROLES:
            continue
        st = states(n)
        if not (st.contains(Atspi.StateType.SHOWING) and st.contains(Atspi.StateType.FOCUSABLE)):
            continue
        box = extents(n)
        if box[0] < ox[0] + ox[2]:
            continue  # the navigator and the error list stand left and below
        fields.append(n)
    if not fields:
        everything = [n for n in walk(program.app, prune=around_chapter) if role(n) in FIELD_ROLES]
        print("  %s: nenhum campo à direita do navegador (%d campos na janela; exemplos: %s)"
              % (title, len(everything), [(field_label(n), extents(n), has(n, Atspi.StateType.SHOWING)) for n in everything[:3]]))
        return 0, 0
    named = 0
    numbered = 0
    for n in fields:
        label = name(n)
        if not label:
            fault("%s: campo sem nome (%s, valor %r)" % (title, field_label(n), text_of(n)))
            continue
        named += 1
        if ITEM_NAME.match(label):
            numbered += 1
        value = text_of(n)
        if value is None and role(n) not in (Atspi.Role.COMBO_BOX,):
            fault("%s: o valor de %s não se lê" % (title, field_label(n)))
        VALUES.append(value or "")
    print("  %s: %d campos, %d com nome, %d com número de item; primeiro: %s = %r"
          % (title, len(fields), named, numbered, field_label(fields[0]), text_of(fields[0])))

    # Tab from the first field in form order; positions are taken before anything scrolls.
    place = {}
    for n in fields:
        place[id(n)] = extents(n)
    editable = [n for n in fields if has(n, Atspi.StateType.ENABLED) and (has(n, Atspi.StateType.EDITABLE) or role(n) != Atspi.Role.TEXT)]
    if not editable:
        return len(fields), named
    first = min(editable, key=lambda n: (place[id(n)][1] // SAME_LINE, place[id(n)][0]))
    got = watch.after(lambda: first.grab_focus())
    visited = [got or first]
    seen = {hash_of(got or first)}
    for _ in range(len(fields) + 2):
        now = watch.after(lambda: key(0xFF09))  # Tab
        if now is None or hash_of(now) in seen or not any(hash_of(now) == hash_of(f) for f in fields):
            break
        seen.add(hash_of(now))
        visited.append(now)
    by_hash = {hash_of(n): n for n in fields}
    order = [by_hash.get(hash_of(v), v) for v in visited]
    walked = "\n      ".join(field_label(n) for n in order)
    for i, a in enumerate(order):
        for b in order[i + 1:]:
            if id(a) in place and id(b) in place and before(place[id(b)], place[id(a)]):
                fault("%s: Tab chega a %s antes de %s\n      %s" % (title, field_label(a), field_label(b), walked))
    reached = {hash_of(n) for n in order}
    groups = set()
    for n in order:
        if role(n) == Atspi.Role.RADIO_BUTTON:
            groups.add(hash_of(n.get_parent()))
    for n in editable:
        if hash_of(n) in reached:
            continue
        if role(n) == Atspi.Role.RADIO_BUTTON and hash_of(n.get_parent()) in groups:
            continue  # Tab enters a group of options once, at its checked button
        fault("%s: Tab nunca chega a %s\n      %s" % (title, field_label(n), walked))
    print("    Tab: %d paradas" % len(order))
    return len(fields), named


def hash_of(node):
    """The identity of an accessible object on the bus (the same object may come back as another proxy)."""
    try:
        return (node.get_bus_name(), node.path)
    except (GLib.Error, AttributeError):
        return id(node)


def current_item(tree):
    for n in children(tree):
        if role(n) in (Atspi.Role.TABLE_CELL, Atspi.Role.TREE_ITEM) and (has(n, Atspi.StateType.FOCUSED) or has(n, Atspi.StateType.SELECTED)):
            return n
    return None


def activate(title):
    """Gives the keyboard to the top-level window of that title, as a window manager does when the user
    clicks it. Under Xvfb there is no window manager: nothing gives the main window the keyboard back when a
    dialog closes, so the test asks the X server itself (libX11 through ctypes)."""
    import ctypes
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)), ctypes.POINTER(ctypes.c_uint)]
    x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
    x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    root = x11.XDefaultRootWindow(display)
    parent, top = ctypes.c_ulong(), ctypes.c_ulong()
    kids, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    x11.XQueryTree(display, root, ctypes.byref(top), ctypes.byref(parent), ctypes.byref(kids), ctypes.byref(count))
    for i in range(count.value):
        text = ctypes.c_char_p()
        if x11.XFetchName(display, kids[i], ctypes.byref(text)) and text.value and text.value.decode("utf-8", "replace") == title:
            x11.XSetInputFocus(display, kids[i], 2, 0)  # RevertToParent, CurrentTime
    x11.XFlush(display)
    x11.XCloseDisplay(display)
    pump(0.5)


def settle(program, window):
    """Answers the boxes that come up, and gives the main window the keyboard again after each."""
    for _ in range(10):
        activate(name(window))
        if not program.dialogs() and not program.answer_boxes(0.3):
            pump(0.2)
            if not program.dialogs():
                return
        program.answer_boxes(0.5)


def outline_items(outline):
    """The chapters of the navigator, in the order the outline shows them, with their child index."""
    return [(i, n) for i, n in enumerate(children(outline))
            if role(n) in (Atspi.Role.TABLE_CELL, Atspi.Role.TREE_ITEM) and name(n)]


def choose(outline, index, item):
    """Makes the item the navigator's current one as a screen reader can: by giving it the focus (the
    review cursor's "focus"), else through the outline's selection. "Toggle", the item's own action, only
    opens or closes its branch."""
    errors = []
    for attempt in (lambda: item.grab_focus(), lambda: outline.select_child(index)):
        try:
            attempt()
        except GLib.Error as error:
            errors.append(str(error))
            continue
        pump(0.3)
        if has(item, Atspi.StateType.SELECTED) or has(item, Atspi.StateType.FOCUSED):
            return True
    print("  não foi possível escolher %r (%s)" % (name(item), "; ".join(errors) or "sem efeito"))
    return False


def read_chapters(program, window, outline, watch):
    """Reads every chapter of the navigator: each item is selected as a screen reader's "select" does
    (the arrow keys need the keyboard focus, which no window manager hands back under Xvfb), and the chapter
    that opens is read and walked with Tab."""
    settle(program, window)
    chapters = 0
    titles = []

    def navigator():
        return find(window, lambda n: role(n) in (Atspi.Role.TREE_TABLE, Atspi.Role.TREE)
                    and name(n) == "Capítulos do questionário")

    for position in range(80):
        outline = navigator()   # the navigator's proxy may be a new one after each chapter
        items = outline_items(outline) if outline is not None else []
        if position >= len(items):
            break
        index, item = items[position]
        title = name(item)
        if title in titles:
            continue
        titles.append(title)
        choose(outline, index, item)
        pump(0.5)
        settle(program, window)
        fields, named = read_chapter(program, window, outline, watch, title)
        if fields:
            chapters += 1
        settle(program, window)
    print("Itens do navegador lidos: " + " | ".join(titles))
    return chapters


def read_error_list(program, window):
    verify = find(window, lambda n: role(n) == Atspi.Role.PUSH_BUTTON and name(n) == "Verificar Pendências")
    if verify is None:
        fault("o botão Verificar Pendências não se lê")
        return
    press(verify)
    program.answer_boxes(3.0)
    lst = wait_for(lambda: find(window, lambda n: name(n) == "Lista de Erros" and role(n) != Atspi.Role.LABEL), 20, "a lista de erros")
    entries = wait_for(lambda: [name(n) for n in walk(lst) if n is not lst and role(n) in
                                (Atspi.Role.TABLE_CELL, Atspi.Role.TREE_ITEM, Atspi.Role.LIST_ITEM) and name(n)],
                       30, "as linhas da lista de erros")
    print("Lista de Erros: %d entradas legíveis, por exemplo:" % len(entries))
    for text in entries[:5]:
        print("    " + text)
    if not entries:
        fault("as entradas da lista de erros não se leem")


def main():
    qari, cli = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        prepare_database(cli, folder)
        Atspi.init()
        program = Program(qari, folder)
        try:
            window = wait_for(program.main_window, 60, "a janela principal")
            program.answer_boxes(2.0)
            print("Janela principal: %r" % name(window))
            for text in program.box_texts:
                print("  caixa de mensagem na abertura: " + text)
            check_tool_bar(window)
            watch = FocusWatch()
            outline = open_company(program, window, watch)
            program.answer_boxes(1.0)
            chapters = read_chapters(program, window, outline, watch)
            print("Capítulos lidos: %d" % chapters)
            if chapters < 23:
                fault("só %d capítulos foram lidos; são 23" % chapters)
            for expected in (COMPANY, "32223333", "www.exemplo.com.br"):
                if expected not in VALUES:
                    fault("o valor %r do cadastro não se lê em nenhum campo" % expected)
            read_error_list(program, window)
        finally:
            program.close()
    if faults:
        print("\n%d falhas" % len(faults))
        return 1
    print("\nnenhuma falha")
    return 0


if __name__ == "__main__":
    sys.exit(main())
