import os, string

# Writes into the repository's assets/skins; the results are committed.
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "skins")

def hx(c): return tuple(int(c[i:i+2], 16) for i in (1, 3, 5))
def tohex(t): return "#%02x%02x%02x" % tuple(max(0, min(255, round(v))) for v in t)
def mix(a, b, s):
    a, b = hx(a), hx(b)
    return tohex(tuple(a[i] + (b[i] - a[i]) * s for i in range(3)))
def lighter(c, s): return mix(c, "#ffffff", s)
def darker(c, s): return mix(c, "#000000", s)
def lum(c):
    def ch(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = hx(c)
    return 0.2126 * ch(r) + 0.7152 * ch(g) + 0.0722 * ch(b)
def contrast(a, b):
    la, lb = sorted((lum(a), lum(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)

def vgrad(*stops):
    n = len(stops)
    parts = []
    for i, s in enumerate(stops):
        if isinstance(s, tuple):
            pos, col = s
        else:
            pos, col = (i / (n - 1) if n > 1 else 0), s
        parts.append("stop:%g %s" % (pos, col))
    return "qlineargradient(x1:0, y1:0, x2:0, y2:1, " + ", ".join(parts) + ")"

TEMPLATE = string.Template(r"""/* $title skin: $description
   Colours of plain text come from the palette in skin.ini; this sheet shapes the controls.
   Pictures named in url() are looked up in this skin's folder.
   No font families or sizes here (each window chooses its own), and no label backgrounds
   (the stage's labels are transparent over its pictures). */

QMainWindow, QDialog {
    background-color: $window_bg;
}

/* Buttons */
QPushButton {
    color: $btn_text;
    background-color: $btn_bg;
    border: 1px solid $btn_border;
    border-radius: ${btn_radius}px;
    padding: 4px 12px;
}
QPushButton:hover {
    background-color: $btn_hover_bg;
    border-color: $btn_hover_border;
}
QPushButton:pressed, QPushButton:checked {
    background-color: $btn_pressed_bg;
    border-color: $btn_pressed_border;
    padding-top: 5px;
    padding-bottom: 3px;
}
QPushButton:focus, QPushButton:default {
    border: 2px solid $focus;
    padding: 3px 11px;
}
QPushButton:focus:pressed {
    padding-top: 4px;
    padding-bottom: 2px;
}
QPushButton:disabled {
    color: $disabled_text;
    background-color: $disabled_bg;
    border: 1px solid $disabled_border;
    padding: 4px 12px;
}
QMessageBox QPushButton, QDialogButtonBox QPushButton {
    min-width: 64px;
}

/* Tool bars and tool buttons; #stageToolbar is the strip under the draw stage */
QToolBar, #stageToolbar {
    background-color: $toolbar_bg;
    border: none;
    border-top: 1px solid $toolbar_line;
    spacing: 3px;
    padding: 2px;
}
QToolBar::separator {
    background-color: $toolbar_separator;
    width: 1px;
    height: 1px;
    margin: 4px 3px;
}
QToolBar::handle {
    background-color: transparent;
    width: 6px;
    height: 6px;
}
QToolButton {
    color: $toolbar_text;
    background-color: transparent;
    border: 1px solid transparent;
    border-radius: ${small_radius}px;
    padding: 3px;
}
QToolButton:hover {
    background-color: $toolbutton_hover_bg;
    border-color: $toolbutton_hover_border;
}
QToolButton:pressed, QToolButton:checked {
    background-color: $toolbutton_pressed_bg;
    border-color: $toolbutton_pressed_border;
}
QToolButton:disabled {
    color: $disabled_text;
}
QToolButton[popupMode="1"] {
    padding-right: 15px;
}
QToolButton::menu-button {
    border: none;
    border-left: 1px solid $toolbutton_hover_border;
    width: 13px;
}
QToolButton::menu-arrow, QToolButton::menu-button::menu-arrow {
    image: url(arrow-down.xpm);
}
QToolButton::menu-arrow:disabled, QToolButton::menu-button::menu-arrow:disabled {
    image: url(arrow-down-disabled.xpm);
}

/* Menus */
QMenuBar {
    color: $menubar_text;
    background-color: $menubar_bg;
    border-bottom: 1px solid $menubar_line;
}
QMenuBar::item {
    background-color: transparent;
    padding: 3px 10px;
    border-radius: ${small_radius}px;
}
QMenuBar::item:selected {
    color: $menubar_selected_text;
    background-color: $menubar_selected_bg;
}
QMenuBar::item:pressed {
    color: $menu_selected_text;
    background-color: $menu_selected_bg;
}
QMenu {
    color: $menu_text;
    background-color: $menu_bg;
    border: 1px solid $menu_border;
    padding: 4px 0px;
}
QMenu::item {
    background-color: transparent;
    padding: 4px 26px 4px 24px;
}
QMenu::item:selected {
    color: $menu_selected_text;
    background-color: $menu_selected_bg;
}
QMenu::item:disabled {
    color: $disabled_text;
    background-color: transparent;
}
QMenu::separator {
    height: 1px;
    background-color: $menu_separator;
    margin: 4px 10px;
}

/* Text fields */
QLineEdit, QTextEdit, QPlainTextEdit {
    color: $field_text;
    background-color: $field_bg;
    border: 1px solid $field_border;
    border-radius: ${field_radius}px;
    padding: 2px 4px;
    selection-color: $selection_text;
    selection-background-color: $selection_bg;
}
QTextEdit, QPlainTextEdit {
    padding: 2px;
}
QLineEdit:hover, QTextEdit:hover, QPlainTextEdit:hover {
    border-color: $field_hover_border;
}
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus {
    border-color: $focus;
}
QLineEdit:read-only {
    background-color: $readonly_bg;
}
QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled {
    color: $disabled_text;
    background-color: $disabled_bg;
    border-color: $disabled_border;
}

/* Drop-down lists */
QComboBox {
    color: $field_text;
    background-color: $field_bg;
    border: 1px solid $field_border;
    border-radius: ${field_radius}px;
    padding: 2px 22px 2px 6px;
    selection-color: $selection_text;
    selection-background-color: $selection_bg;
}
QComboBox:hover {
    border-color: $field_hover_border;
}
QComboBox:focus, QComboBox:on {
    border-color: $focus;
}
QComboBox:disabled {
    color: $disabled_text;
    background-color: $disabled_bg;
    border-color: $disabled_border;
}
QComboBox::drop-down {
    subcontrol-origin: padding;
    subcontrol-position: center right;
    width: 18px;
    border: none;
    border-left: 1px solid $field_border;
    border-top-right-radius: ${field_radius}px;
    border-bottom-right-radius: ${field_radius}px;
    background-color: $arrow_bg;
}
QComboBox::down-arrow {
    image: url(arrow-down.xpm);
}
QComboBox::down-arrow:disabled {
    image: url(arrow-down-disabled.xpm);
}
QComboBox QAbstractItemView {
    color: $field_text;
    background-color: $field_bg;
    border: 1px solid $focus;
    outline: 0px;
    selection-color: $selection_text;
    selection-background-color: $selection_bg;
}

/* Number boxes */
QSpinBox, QDoubleSpinBox {
    color: $field_text;
    background-color: $field_bg;
    border: 1px solid $field_border;
    border-radius: ${field_radius}px;
    padding: 2px 18px 2px 4px;
    selection-color: $selection_text;
    selection-background-color: $selection_bg;
}
QSpinBox:hover, QDoubleSpinBox:hover {
    border-color: $field_hover_border;
}
QSpinBox:focus, QDoubleSpinBox:focus {
    border-color: $focus;
}
QSpinBox:disabled, QDoubleSpinBox:disabled {
    color: $disabled_text;
    background-color: $disabled_bg;
    border-color: $disabled_border;
}
QSpinBox::up-button, QDoubleSpinBox::up-button,
QSpinBox::down-button, QDoubleSpinBox::down-button {
    subcontrol-origin: border;
    width: 16px;
    border: none;
    border-left: 1px solid $field_border;
    background-color: $arrow_bg;
}
QSpinBox::up-button, QDoubleSpinBox::up-button {
    subcontrol-position: top right;
    border-top-right-radius: ${field_radius}px;
}
QSpinBox::down-button, QDoubleSpinBox::down-button {
    subcontrol-position: bottom right;
    border-bottom-right-radius: ${field_radius}px;
}
QSpinBox::up-button:hover, QDoubleSpinBox::up-button:hover,
QSpinBox::down-button:hover, QDoubleSpinBox::down-button:hover {
    background-color: $arrow_hover_bg;
}
QSpinBox::up-arrow, QDoubleSpinBox::up-arrow {
    image: url(arrow-up-small.xpm);
}
QSpinBox::down-arrow, QDoubleSpinBox::down-arrow {
    image: url(arrow-down-small.xpm);
}
QSpinBox::up-arrow:disabled, QDoubleSpinBox::up-arrow:disabled {
    image: url(arrow-up-small-disabled.xpm);
}
QSpinBox::down-arrow:disabled, QDoubleSpinBox::down-arrow:disabled {
    image: url(arrow-down-small-disabled.xpm);
}

/* Sliders */
QSlider::groove:horizontal {
    height: 6px;
    background-color: $groove_bg;
    border: 1px solid $groove_border;
    border-radius: 3px;
}
QSlider::groove:vertical {
    width: 6px;
    background-color: $groove_bg;
    border: 1px solid $groove_border;
    border-radius: 3px;
}
QSlider::sub-page:horizontal {
    background-color: $accent_h;
    border: 1px solid $groove_border;
    border-radius: 3px;
}
QSlider::add-page:vertical {
    background-color: $accent_v;
    border: 1px solid $groove_border;
    border-radius: 3px;
}
QSlider::handle:horizontal {
    width: 14px;
    margin: -6px 0px;
    background-color: $handle_bg;
    border: 1px solid $handle_border;
    border-radius: ${handle_radius}px;
}
QSlider::handle:vertical {
    height: 14px;
    margin: 0px -6px;
    background-color: $handle_bg;
    border: 1px solid $handle_border;
    border-radius: ${handle_radius}px;
}
QSlider::handle:hover {
    background-color: $handle_hover_bg;
    border-color: $focus;
}
QSlider::sub-page:horizontal:disabled, QSlider::add-page:vertical:disabled {
    background-color: $disabled_bg;
}
QSlider::handle:disabled {
    background-color: $disabled_bg;
    border-color: $disabled_border;
}

/* Tabs */
QTabWidget::pane {
    background-color: $pane_bg;
    border: 1px solid $pane_border;
    border-radius: ${small_radius}px;
    top: -1px;
}
QTabBar::tab {
    color: $tab_text;
    background-color: $tab_bg;
    border: 1px solid $pane_border;
    border-bottom: none;
    border-top-left-radius: ${small_radius}px;
    border-top-right-radius: ${small_radius}px;
    padding: 5px 12px;
    margin-right: 2px;
}
QTabBar::tab:!selected {
    margin-top: 3px;
}
QTabBar::tab:hover:!selected {
    background-color: $tab_hover_bg;
}
QTabBar::tab:selected {
    color: $tab_selected_text;
    background-color: $tab_selected_bg;
    border-top: 2px solid $tab_marker;
}
QTabBar::tab:disabled {
    color: $disabled_text;
}

/* Check boxes and radio buttons keep the style's own marks, drawn in the palette's colours. */
QCheckBox, QRadioButton {
    color: $p_window_text;
    spacing: 6px;
}
QCheckBox:disabled, QRadioButton:disabled {
    color: $disabled_text;
}

/* Scroll bars */
QScrollBar:vertical {
    background-color: $groove_bg;
    width: 14px;
    margin: 0px;
    border: none;
}
QScrollBar:horizontal {
    background-color: $groove_bg;
    height: 14px;
    margin: 0px;
    border: none;
}
QScrollBar::handle:vertical {
    background-color: $scroll_handle_v;
    border: 1px solid $btn_border;
    border-radius: ${scroll_radius}px;
    min-height: 24px;
    margin: 2px;
}
QScrollBar::handle:horizontal {
    background-color: $scroll_handle_h;
    border: 1px solid $btn_border;
    border-radius: ${scroll_radius}px;
    min-width: 24px;
    margin: 2px;
}
QScrollBar::handle:hover {
    border-color: $focus;
}
QScrollBar::add-line, QScrollBar::sub-line {
    width: 0px;
    height: 0px;
    border: none;
    background: none;
}
QScrollBar::add-page, QScrollBar::sub-page {
    background: none;
}

/* Group boxes */
QGroupBox {
    background-color: $group_bg;
    border: 1px solid $group_border;
    border-radius: ${group_radius}px;
    margin-top: 10px;
    padding: 10px 6px 6px 6px;
}
QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 10px;
    padding: 0px 4px;
    color: $group_title;
}

/* Grids */
QTableView, QTreeView, QListView {
    color: $field_text;
    background-color: $field_bg;
    alternate-background-color: $alternate_bg;
    gridline-color: $grid_line;
    border: 1px solid $field_border;
    selection-color: $selection_text;
    selection-background-color: $selection_bg;
}
QHeaderView {
    background-color: $header_plain;
}
QHeaderView::section {
    color: $header_text;
    background-color: $header_bg;
    border: none;
    border-right: 1px solid $header_divider;
    border-bottom: 1px solid $header_line;
    padding: 3px 6px;
}
QHeaderView::section:hover {
    background-color: $header_hover_bg;
}
QTableCornerButton::section {
    background-color: $header_bg;
    border: none;
    border-right: 1px solid $header_divider;
    border-bottom: 1px solid $header_line;
}

/* Progress */
QProgressBar {
    color: $field_text;
    background-color: $field_bg;
    border: 1px solid $field_border;
    border-radius: ${field_radius}px;
    text-align: center;
}
QProgressBar::chunk {
    background-color: $chunk_bg;
    border-radius: ${chunk_radius}px;
}

/* Message boxes and tool tips */
QMessageBox {
    background-color: $window_bg;
}
QToolTip {
    color: $tip_text;
    background-color: $tip_bg;
    border: 1px solid $tip_border;
    padding: 3px;
}
""")

INI = string.Template("""; $title: $description
[Skin]
Name=$title
StyleSheet=style.qss

[Palette]
Window=$p_window
WindowText=$p_window_text
Base=$p_base
AlternateBase=$alternate_bg
Text=$p_text
Button=$p_button
ButtonText=$btn_text
Highlight=$selection_bg
HighlightedText=$selection_text
ToolTipBase=$tip_bg
ToolTipText=$tip_text
PlaceholderText=$p_placeholder
Link=$p_link
LinkVisited=$p_link_visited
BrightText=#ffffff
""")

DOWN = ["#########", ".#######.", "..#####..", "...###...", "....#...."]
DOWN_SMALL = ["#######", ".#####.", "..###..", "...#..."]

def write_xpm(path, name, rows, colour):
    lines = ["/* XPM */", "static const char *%s[] = {" % name,
             '"%d %d 2 1",' % (len(rows[0]), len(rows)), '". c None",', '"# c %s",' % colour]
    lines += ['"%s"%s' % (r, "," if i < len(rows) - 1 else "") for i, r in enumerate(rows)]
    lines.append("};")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")

def write_arrows(d, colour, disabled):
    shapes = (("arrow-down", DOWN), ("arrow-down-small", DOWN_SMALL),
              ("arrow-up-small", list(reversed(DOWN_SMALL))))
    for stem, rows in shapes:
        for suffix, c in (("", colour), ("-disabled", disabled)):
            write_xpm(os.path.join(d, stem + suffix + ".xpm"), (stem + suffix).replace("-", "_"), rows, c)

def skin(folder, title, description, *, window_top, window_bottom, window_text, base, text,
         accent, btn, btn_text, btn_border, toolbar, toolbar_text, menubar, menubar_text,
         radius, small_radius, field_radius, handle_radius, focus=None, tab_selected=None,
         gloss=False, extra=None):
    v = {}
    v["title"] = title
    v["description"] = description
    v["window_bg"] = vgrad(window_top, window_bottom)
    v["p_window"] = mix(window_top, window_bottom, 0.5)
    v["p_window_text"] = window_text
    v["p_base"] = base
    v["p_text"] = text
    v["p_button"] = btn[len(btn) // 2] if not isinstance(btn[0], tuple) else btn[1][1]
    v["p_placeholder"] = mix(text, base, 0.5)
    v["p_link"] = darker(accent, 0.15)
    v["p_link_visited"] = darker(accent, 0.35)
    focus = focus or darker(accent, 0.2)
    v["focus"] = focus
    cols = [c[1] if isinstance(c, tuple) else c for c in btn]
    poss = [c[0] if isinstance(c, tuple) else i / (len(btn) - 1) for i, c in enumerate(btn)]
    v["btn_bg"] = vgrad(*zip(poss, cols))
    v["btn_hover_bg"] = vgrad(*zip(poss, [lighter(c, 0.25) for c in cols]))
    v["btn_pressed_bg"] = vgrad(*zip(poss, [darker(c, 0.12) for c in reversed(cols)]))
    v["btn_text"] = btn_text
    v["btn_border"] = btn_border
    v["btn_hover_border"] = darker(btn_border, 0.1)
    v["btn_pressed_border"] = darker(btn_border, 0.25)
    v["btn_radius"] = radius
    v["small_radius"] = small_radius
    v["field_radius"] = field_radius
    v["handle_radius"] = handle_radius
    v["group_radius"] = max(small_radius, 3)
    v["chunk_radius"] = max(field_radius - 1, 0)
    wmid = v["p_window"]
    v["disabled_text"] = mix(window_text, wmid, 0.45)
    v["disabled_bg"] = mix(wmid, "#ffffff", 0.35)
    v["disabled_border"] = mix(window_text, wmid, 0.8)
    v["toolbar_bg"] = vgrad(*toolbar)
    v["toolbar_line"] = darker(toolbar[-1], 0.2)
    v["toolbar_separator"] = darker(toolbar[-1], 0.25)
    v["toolbar_text"] = toolbar_text
    v["toolbutton_hover_bg"] = "rgba(255, 255, 255, 110)"
    v["toolbutton_hover_border"] = darker(toolbar[-1], 0.25)
    v["toolbutton_pressed_bg"] = "rgba(0, 0, 0, 40)"
    v["toolbutton_pressed_border"] = darker(toolbar[-1], 0.4)
    v["menubar_bg"] = vgrad(*menubar)
    v["menubar_text"] = menubar_text
    v["menubar_line"] = darker(menubar[-1], 0.15)
    v["menubar_selected_bg"] = "rgba(255, 255, 255, 120)" if lum(menubar[-1]) < 0.5 else "rgba(0, 0, 0, 28)"
    v["menubar_selected_text"] = menubar_text
    v["menu_bg"] = lighter(base, 0.0) if base != "#ffffff" else "#ffffff"
    v["menu_text"] = text
    v["menu_border"] = darker(accent, 0.1)
    v["menu_selected_bg"] = accent
    v["menu_selected_text"] = "#ffffff" if contrast(accent, "#ffffff") >= contrast(accent, text) else text
    v["menu_separator"] = mix(accent, base, 0.7)
    v["field_text"] = text
    v["field_bg"] = base
    v["field_border"] = mix(accent, wmid, 0.45)
    v["field_hover_border"] = accent
    v["readonly_bg"] = mix(base, wmid, 0.5)
    v["selection_bg"] = accent
    v["selection_text"] = v["menu_selected_text"]
    v["arrow"] = darker(accent, 0.35)
    v["arrow_bg"] = vgrad(lighter(cols[0], 0.4), lighter(cols[-1], 0.3))
    v["arrow_hover_bg"] = vgrad(lighter(cols[0], 0.6), lighter(cols[-1], 0.5))
    v["groove_bg"] = mix(base, wmid, 0.6)
    v["groove_border"] = mix(accent, wmid, 0.45)
    v["accent_h"] = vgrad(lighter(accent, 0.3), accent)
    v["accent_v"] = "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %s, stop:1 %s)" % (lighter(accent, 0.3), accent)
    v["scroll_handle_v"] = "qlineargradient(x1:0, y1:0, x2:1, y2:0, %s)" % ", ".join("stop:%g %s" % (pos, col) for pos, col in zip(poss, cols))
    v["scroll_handle_h"] = vgrad(*zip(poss, cols))
    v["scroll_radius"] = min(radius, 4)
    v["chunk_bg"] = vgrad(lighter(accent, 0.6), lighter(accent, 0.35))
    v["handle_bg"] = vgrad("#ffffff", lighter(cols[-1], 0.55))
    v["handle_hover_bg"] = vgrad("#ffffff", lighter(cols[-1], 0.35))
    v["handle_border"] = btn_border
    v["pane_bg"] = mix(base, wmid, 0.25)
    v["pane_border"] = mix(accent, wmid, 0.5)
    v["tab_bg"] = vgrad(mix(wmid, "#ffffff", 0.3), mix(wmid, accent, 0.18))
    v["tab_hover_bg"] = vgrad(mix(wmid, "#ffffff", 0.6), mix(wmid, accent, 0.08))
    v["tab_selected_bg"] = v["pane_bg"]
    v["tab_text"] = mix(text, wmid, 0.2)
    v["tab_selected_text"] = text
    v["tab_marker"] = tab_selected or accent
    v["group_bg"] = "rgba(255, 255, 255, 70)"
    v["group_border"] = mix(accent, wmid, 0.55)
    v["group_title"] = darker(accent, 0.3)
    v["alternate_bg"] = mix(base, wmid, 0.45)
    v["grid_line"] = mix(accent, base, 0.75)
    v["header_bg"] = vgrad(mix(cols[0], "#ffffff", 0.45), mix(cols[-1], "#ffffff", 0.25))
    v["header_hover_bg"] = vgrad(mix(cols[0], "#ffffff", 0.65), mix(cols[-1], "#ffffff", 0.45))
    v["header_plain"] = mix(cols[-1], "#ffffff", 0.4)
    v["header_text"] = btn_text if contrast(btn_text, mix(cols[-1], "#ffffff", 0.25)) >= 4.5 else text
    v["header_divider"] = mix(btn_border, "#ffffff", 0.35)
    v["header_line"] = btn_border
    v["tip_bg"] = mix(base, accent, 0.08)
    v["tip_text"] = text
    v["tip_border"] = darker(accent, 0.1)
    if extra:
        v.update(extra)

    # Readability report.
    checks = {
        "window text / window": (window_text, v["p_window"]),
        "button text / button top": (btn_text, cols[0]),
        "button text / button bottom": (btn_text, cols[-1]),
        "toolbar text / toolbar": (toolbar_text, toolbar[-1]),
        "menubar text / menubar": (menubar_text, menubar[-1]),
        "selection": (v["selection_text"], v["selection_bg"]),
        "field": (text, base),
        "disabled / window": (v["disabled_text"], v["p_window"]),
        "header": (v["header_text"], mix(cols[-1], "#ffffff", 0.25)),
        "group title": (v["group_title"], v["p_window"]),
        "progress text / chunk": (text, lighter(accent, 0.35)),
    }
    print(title)
    for k, (a, b) in checks.items():
        c = contrast(a, b)
        print("   %-28s %5.2f %s" % (k, c, "" if c >= 4.5 else ("(large ok)" if c >= 3 else "LOW")))
    d = os.path.join(OUT, folder)
    os.makedirs(d, exist_ok=True)
    write_arrows(d, v["arrow"], v["disabled_text"])
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "style.qss"), "w") as f:
        f.write(TEMPLATE.substitute(v))
    with open(os.path.join(d, "skin.ini"), "w") as f:
        f.write(INI.substitute(v))

skin("Orange", "Orange", "warm orange, bright and friendly",
     window_top="#fff7ec", window_bottom="#ffe2c0", window_text="#3a1d04",
     base="#ffffff", text="#2e1702", accent="#e8700c",
     btn=["#ffd9a3", "#ffb25a", "#f7902a"], btn_text="#3a1a00", btn_border="#c9650a",
     toolbar=["#ffd08e", "#f9a544"], toolbar_text="#3a1a00",
     menubar=["#fff4e4", "#ffdcae"], menubar_text="#3a1d04",
     radius=5, small_radius=4, field_radius=3, handle_radius=7)

skin("Autumn", "Autumn", "browns and amber of fallen leaves",
     window_top="#f8efdf", window_bottom="#ead5b4", window_text="#3b2410",
     base="#fffaf1", text="#2f1b0a", accent="#a0521c",
     btn=["#f1d2a0", "#dca563", "#c4833e"], btn_text="#2f1705", btn_border="#8a5222",
     toolbar=["#d9b07a", "#b98449"], toolbar_text="#2a1606",
     menubar=["#6e4322", "#55321a"], menubar_text="#fbe9c8",
     radius=3, small_radius=3, field_radius=2, handle_radius=3,
     extra={"menubar_selected_bg": "#c98a3c", "menubar_selected_text": "#2a1606",
            "menu_bg": "#fffaf1"})

skin("Clouds", "Blue Sky", "light sky blue and cloud white",
     window_top="#fbfeff", window_bottom="#cfe9fa", window_text="#0d2f52",
     base="#ffffff", text="#0b2742", accent="#1677b5",
     btn=["#ffffff", "#d8effd", "#a9d7f6"], btn_text="#0d3560", btn_border="#6fb1df",
     toolbar=["#eaf7ff", "#b6dcf5"], toolbar_text="#0d3560",
     menubar=["#ffffff", "#ddf0fc"], menubar_text="#0d2f52",
     radius=8, small_radius=5, field_radius=5, handle_radius=7)

skin("ExOS2", "Apple", "light grey with glossy aqua buttons",
     window_top="#f4f4f4", window_bottom="#dedede", window_text="#1e1e1e",
     base="#ffffff", text="#1a1a1a", accent="#3d86d8",
     btn=[(0, "#eaf4fe"), (0.49, "#b2d6f7"), (0.5, "#83bdf1"), (1, "#c4e4ff")],
     btn_text="#0a2340", btn_border="#4d86c4",
     toolbar=["#f2f2f2", "#cdcdcd"], toolbar_text="#1e1e1e",
     menubar=["#fbfbfb", "#e4e4e4"], menubar_text="#1e1e1e",
     radius=12, small_radius=5, field_radius=4, handle_radius=7,
     extra={"tab_marker": "#3d86d8"})

skin("WinXPSteel", "Steel", "cool brushed steel greys",
     window_top="#e6e9ed", window_bottom="#c9d0d7", window_text="#1b232b",
     base="#f9fafb", text="#161d24", accent="#4f6b86",
     btn=[(0, "#fbfcfd"), (0.45, "#dde2e7"), (0.5, "#cdd4db"), (1, "#b4bec8")],
     btn_text="#141b22", btn_border="#6f7d8b",
     toolbar=["#b9c3cd", "#97a4b1"], toolbar_text="#10171e",
     menubar=["#eef1f4", "#d3d9df"], menubar_text="#1b232b",
     radius=2, small_radius=2, field_radius=1, handle_radius=2)

skin("ecliptic", "Lucky Day", "festive red and gold",
     window_top="#fff8e6", window_bottom="#fbe3ad", window_text="#4a0a0a",
     base="#fffdf6", text="#3a0707", accent="#c0161e",
     btn=["#d63a3a", "#c4161d", "#960b12"], btn_text="#fff3c8", btn_border="#d79b22",
     toolbar=["#ffe594", "#eeb63c"], toolbar_text="#4a0a0a",
     menubar=["#b3121a", "#8a0a10"], menubar_text="#ffe8a3",
     radius=6, small_radius=4, field_radius=3, handle_radius=7,
     focus="#f5c542",
     extra={"menubar_selected_bg": "#f2c04a", "menubar_selected_text": "#4a0a0a",
            "group_title": "#a50f16", "tab_marker": "#e0a624",
            "arrow_bg": vgrad("#fff1c4", "#f3cf70"), "arrow_hover_bg": vgrad("#fff8de", "#f7dc92"),
            "arrow": "#8a0a10",
            "header_bg": vgrad("#c92a2a", "#9a0d13"), "header_hover_bg": vgrad("#d94040", "#ab1a20"),
            "header_plain": "#9a0d13", "header_text": "#fff3c8",
            "header_divider": "#d79b22", "header_line": "#d79b22",
            "handle_bg": vgrad("#fff6d6", "#f2c04a"), "handle_hover_bg": vgrad("#fffbe8", "#f7d372"),
            "accent_h": vgrad("#f5c542", "#d99a1c"), "chunk_bg": vgrad("#fbe08a", "#f0bf45"),
            "accent_v": "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #f5c542, stop:1 #d99a1c)"})
