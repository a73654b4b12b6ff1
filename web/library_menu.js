// The menus of the page's GLUT (glut_web.cpp) as HTML menus: the one on the
// right button opened by it, a long press, the ContextMenu key or Shift+F10,
// placed as a desktop popup menu is, its submenus beside their entries, and
// worked with the pointer, a finger or the keys. The program's menus are
// read from glut_web.cpp again whenever it changes them.

mergeInto(LibraryManager.library, {
  $OrbitkaMenu: {
    menu: null,          // the attached menu's element, #orbitka-menu
    entries: [],         // its entries
    attached: 0,         // the program's number for it; 0: none
    shown: [],           // the menus open, the attached one first, each {element, entries, opener}
    marked: null,        // {count, current}: the choice of one, kept through a rebuild
    // The press that opened the menu, while it is held: its release chooses
    // only an entry the pointer moved onto after the menu appeared.
    opening: null,
    reached: null,
    rightPress: false,   // the contextmenu event that follows it opens nothing more
    longPress: null,     // {timer, x, y} while a finger rests on the canvas
    longPressMs: 500,
    longPressSlop: 10,   // CSS pixels a resting finger may wander
    depthLimit: 8,       // submenus shown within submenus, against a menu that holds itself
    listening: false,    // the page's events are watched: from the first attach on

    build: function() {
      var menu = document.createElement('div');
      menu.id = 'orbitka-menu';
      menu.setAttribute('role', 'menu');
      menu.setAttribute('aria-label', document.title);
      menu.hidden = true;
      // In the page's main landmark, with the canvas that opens it.
      (document.querySelector('main') || document.body).appendChild(menu);
      OrbitkaMenu.menu = menu;
    },

    entry: function(label, value, menu) {
      var entry = document.createElement('div');
      entry.setAttribute('role', 'menuitem');
      entry.tabIndex = -1;
      entry.dataset.value = String(value);
      entry.dataset.menu = String(menu);
      entry.textContent = label;
      // The camera entries are Czech; GLUT's own "Exit" is English.
      entry.lang = label === 'Exit' ? 'en' : 'cs';
      return entry;
    },

    // The program's menu number into element, its submenus each a menu of
    // its own after it in the page, owned by the entry that opens it.
    fill: function(number, element, depth) {
      var entries = [];
      var count = Module['_orbitka_menu_items'](number);
      for (var i = 0; i < count; i++) {
        var label = UTF8ToString(Module['_orbitka_menu_label'](number, i));
        var entry = OrbitkaMenu.entry(label, Module['_orbitka_menu_value'](number, i), number);
        var submenu = Module['_orbitka_menu_submenu'](number, i);
        if (submenu && depth < OrbitkaMenu.depthLimit) {
          var popup = document.createElement('div');
          popup.id = element.id + '-' + (i + 1);
          popup.setAttribute('role', 'menu');
          popup.setAttribute('aria-label', label);
          popup.hidden = true;
          element.parentNode.appendChild(popup);
          entry.setAttribute('aria-haspopup', 'menu');
          entry.setAttribute('aria-expanded', 'false');
          entry.setAttribute('aria-controls', popup.id);
          entry.orbitkaSubmenu = {element: popup, entries: OrbitkaMenu.fill(submenu, popup, depth + 1)};
        }
        element.appendChild(entry);
        entries.push(entry);
      }
      return entries;
    },

    // The attached menu again, after the program changed it or another was attached.
    render: function() {
      if (!OrbitkaMenu.menu) OrbitkaMenu.build();
      OrbitkaMenu.close();
      var menu = OrbitkaMenu.menu;
      document.querySelectorAll('[id^="orbitka-menu-"]').forEach(function(popup) { popup.remove(); });
      menu.textContent = '';
      OrbitkaMenu.entries = OrbitkaMenu.attached ? OrbitkaMenu.fill(OrbitkaMenu.attached, menu, 0) : [];
      if (OrbitkaMenu.marked) OrbitkaMenu.mark(OrbitkaMenu.marked.count, OrbitkaMenu.marked.current);
    },

    // The entries of values 0 to count - 1 are a choice of one: radio
    // items, the current one checked, as a desktop menu shows them.
    mark: function(count, current) {
      OrbitkaMenu.marked = {count: count, current: current};
      OrbitkaMenu.entries.forEach(function(entry) {
        var value = Number(entry.dataset.value);
        if (value < 0 || value >= count || entry.orbitkaSubmenu) return;
        entry.setAttribute('role', 'menuitemradio');
        entry.setAttribute('aria-checked', value === current ? 'true' : 'false');
      });
    },

    isOpen: function() { return !!OrbitkaMenu.menu && !OrbitkaMenu.menu.hidden; },

    // Where the menu starts on one axis: after the pointer, just off it;
    // else before it, its far edge there; else as far after as the window allows.
    place: function(at, size, room) {
      if (at + 2 + size <= room) return at + 2;
      if (at - 2 - size >= 0) return at - 2 - size;
      return Math.max(0, room - size);
    },

    open: function(x, y, press) {
      if (Orbitka.ended || !OrbitkaMenu.attached || OrbitkaMenu.entries.length === 0) return;
      var menu = OrbitkaMenu.menu;
      menu.hidden = false;
      var size = menu.getBoundingClientRect();
      menu.style.left = OrbitkaMenu.place(x, Math.ceil(size.width), window.innerWidth) + 'px';
      menu.style.top = OrbitkaMenu.place(y, Math.ceil(size.height), window.innerHeight) + 'px';
      OrbitkaMenu.shown = [{element: menu, entries: OrbitkaMenu.entries, opener: null}];
      OrbitkaMenu.opening = press || null;
      OrbitkaMenu.reached = null;
      Orbitka.canvas.setAttribute('aria-expanded', 'true');
      OrbitkaMenu.focus(0);
    },

    // The submenus below depth (0: the attached menu's own) close.
    closeBelow: function(depth) {
      while (OrbitkaMenu.shown.length > depth + 1) {
        var shut = OrbitkaMenu.shown.pop();
        shut.element.hidden = true;
        shut.opener.setAttribute('aria-expanded', 'false');
      }
    },

    // The submenu of entry, beside it, as a desktop menu opens one.
    openSubmenu: function(entry, focusFirst) {
      var depth = OrbitkaMenu.depthOf(entry);
      var submenu = entry.orbitkaSubmenu;
      OrbitkaMenu.closeBelow(depth);
      if (!submenu || submenu.entries.length === 0) return;
      var element = submenu.element;
      element.hidden = false;
      var at = entry.getBoundingClientRect(), size = element.getBoundingClientRect();
      var left = at.right + Math.ceil(size.width) <= window.innerWidth ? at.right : Math.max(0, at.left - Math.ceil(size.width));
      element.style.left = left + 'px';
      element.style.top = Math.max(0, Math.min(at.top - 4, window.innerHeight - Math.ceil(size.height))) + 'px';
      entry.setAttribute('aria-expanded', 'true');
      OrbitkaMenu.shown.push({element: element, entries: submenu.entries, opener: entry});
      if (focusFirst) OrbitkaMenu.focus(0);
    },

    // How deep the open menu holding entry is; -1 for none.
    depthOf: function(entry) {
      for (var d = 0; d < OrbitkaMenu.shown.length; d++) {
        if (OrbitkaMenu.shown[d].entries.indexOf(entry) >= 0) return d;
      }
      return -1;
    },

    close: function() {
      if (!OrbitkaMenu.isOpen()) return;
      OrbitkaMenu.closeBelow(0);
      OrbitkaMenu.menu.hidden = true;
      OrbitkaMenu.shown = [];
      OrbitkaMenu.opening = null;
      Orbitka.canvas.setAttribute('aria-expanded', 'false');
      Orbitka.canvas.focus();
    },

    // The deepest open menu's entry at index, round its ends.
    focus: function(index) {
      var entries = OrbitkaMenu.shown[OrbitkaMenu.shown.length - 1].entries;
      entries[(index + entries.length) % entries.length].focus();
    },

    // An entry with a submenu opens it; any other calls its menu's callback.
    choose: function(entry) {
      if (entry.orbitkaSubmenu) {
        OrbitkaMenu.openSubmenu(entry, true);
        return;
      }
      var value = Number(entry.dataset.value), menu = Number(entry.dataset.menu);
      OrbitkaMenu.close();
      Orbitka.call(function() { Module['_orbitka_menu_choose'](menu, value); });
    },

    inside: function(target) {
      return OrbitkaMenu.shown.some(function(open) { return open.element.contains(target); });
    },

    entryUnder: function(event) {
      if (!OrbitkaMenu.isOpen()) return null;
      var under = document.elementFromPoint(event.clientX, event.clientY);
      return under && OrbitkaMenu.inside(under) ? under.closest('[role^="menuitem"]') : null;
    },

    // The keys while the menu is open; true where the key was the menu's.
    onKey: function(event) {
      var depth = OrbitkaMenu.shown.length - 1;
      var entries = OrbitkaMenu.shown[depth].entries;
      var at = entries.indexOf(document.activeElement);
      var key = event.key;
      if (key === 'ArrowDown') OrbitkaMenu.focus(at + 1);
      else if (key === 'ArrowUp') OrbitkaMenu.focus(at - 1);
      else if (key === 'Home') OrbitkaMenu.focus(0);
      else if (key === 'End') OrbitkaMenu.focus(entries.length - 1);
      else if (key === 'Enter' || key === ' ') { if (at >= 0) OrbitkaMenu.choose(entries[at]); }
      else if (key === 'ArrowRight') { if (at >= 0 && entries[at].orbitkaSubmenu) OrbitkaMenu.openSubmenu(entries[at], true); }
      else if ((key === 'ArrowLeft' || key === 'Escape') && depth > 0) {
        var opener = OrbitkaMenu.shown[depth].opener;
        OrbitkaMenu.closeBelow(depth - 1);
        opener.focus();
      }
      else if (key === 'Escape' || key === 'Tab') OrbitkaMenu.close(); // the menu only, as a desktop menu does
      else if (OrbitkaMenu.isMenuKey(event)) OrbitkaMenu.close();
      else if (key === 'ArrowLeft') { /* nothing to the left of the attached menu */ }
      else return false;
      return true;
    },

    isMenuKey: function(event) { return event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey); },

    // Opened from the keyboard, the menu stands at the canvas's top left.
    openAtCanvas: function() {
      var rect = Orbitka.canvas.getBoundingClientRect();
      OrbitkaMenu.open(rect.left + 8, rect.top + 8, null);
    },

    cancelLongPress: function() {
      if (OrbitkaMenu.longPress) clearTimeout(OrbitkaMenu.longPress.timer);
      OrbitkaMenu.longPress = null;
    },

    // The program's menu number on the right button (0: none), shown anew.
    attach: function(number) {
      OrbitkaMenu.attached = number;
      OrbitkaMenu.render();
      if (OrbitkaMenu.listening) return;
      OrbitkaMenu.listening = true;
      var canvas = Orbitka.canvas;
      var menu = OrbitkaMenu.menu;
      // A role that may tell whether the menu is open: the canvas takes the
      // program's keys, as an application does.
      canvas.setAttribute('role', 'application');
      canvas.setAttribute('aria-haspopup', 'menu');
      canvas.setAttribute('aria-controls', menu.id);
      canvas.setAttribute('aria-expanded', 'false');

      canvas.addEventListener('pointerdown', function(event) {
        if (Orbitka.ended) return;
        if (event.pointerType === 'mouse') {
          if (event.button !== 2 || !OrbitkaMenu.attached) return;
          event.preventDefault();
          OrbitkaMenu.rightPress = true;
          OrbitkaMenu.open(event.clientX, event.clientY, {id: event.pointerId, x: event.clientX, y: event.clientY});
          return;
        }
        // A finger or a pen: held still for a while, it opens the menu where it rests.
        OrbitkaMenu.cancelLongPress();
        var x = event.clientX, y = event.clientY, id = event.pointerId;
        OrbitkaMenu.longPress = {x: x, y: y, timer: setTimeout(function() {
          OrbitkaMenu.longPress = null;
          OrbitkaMenu.open(x, y, {id: id, x: x, y: y});
        }, OrbitkaMenu.longPressMs)};
      });
      canvas.addEventListener('pointermove', function(event) {
        var press = OrbitkaMenu.longPress;
        if (press && Math.hypot(event.clientX - press.x, event.clientY - press.y) > OrbitkaMenu.longPressSlop) {
          OrbitkaMenu.cancelLongPress();
        }
      });
      canvas.addEventListener('pointerup', OrbitkaMenu.cancelLongPress);
      canvas.addEventListener('pointercancel', OrbitkaMenu.cancelLongPress);

      // After a right-button press, only the browser's own menu is refused.
      // Without one, it is a long press (Chrome on Android) or a key: the menu opens.
      canvas.addEventListener('contextmenu', function(event) {
        event.preventDefault();
        if (!OrbitkaMenu.attached) return;
        if (OrbitkaMenu.rightPress) {
          OrbitkaMenu.rightPress = false;
          return;
        }
        if (OrbitkaMenu.isOpen() || Orbitka.ended) return;
        OrbitkaMenu.cancelLongPress();
        if (event.clientX === 0 && event.clientY === 0) OrbitkaMenu.openAtCanvas(); // from a key
        else OrbitkaMenu.open(event.clientX, event.clientY, null);
      });
      document.addEventListener('contextmenu', function(event) {
        if (OrbitkaMenu.inside(event.target)) event.preventDefault();
      });

      // Choosing, as GLUT's menus: a release over an entry, a click, or
      // pressing, dragging and releasing. The opening press's own release
      // chooses only after the pointer moved onto the entry. The entry is
      // the one under the pointer, wherever the browser sends the events
      // (a finger's stay with the element it first touched).
      document.addEventListener('pointermove', function(event) {
        var entry = OrbitkaMenu.entryUnder(event);
        if (!entry) return;
        var press = OrbitkaMenu.opening;
        if (!press || event.clientX !== press.x || event.clientY !== press.y) OrbitkaMenu.reached = entry;
        if (event.pointerType !== 'mouse') return;
        var depth = OrbitkaMenu.depthOf(entry);
        if (entry.orbitkaSubmenu) {
          if (entry.getAttribute('aria-expanded') !== 'true') OrbitkaMenu.openSubmenu(entry, false);
        } else {
          OrbitkaMenu.closeBelow(depth);
        }
        entry.focus();
      });
      document.addEventListener('pointerup', function(event) {
        var entry = OrbitkaMenu.entryUnder(event);
        var opening = OrbitkaMenu.opening && OrbitkaMenu.opening.id === event.pointerId;
        if (opening) OrbitkaMenu.opening = null;
        // A submenu's entry opens it on the way, not on release.
        if (entry && entry.orbitkaSubmenu && event.pointerType === 'mouse') return;
        if (entry && (!opening || entry === OrbitkaMenu.reached)) OrbitkaMenu.choose(entry);
      });
      // A click that no release chose by: a screen reader's activation. The
      // opening press is never one (the right button clicks no element).
      document.addEventListener('click', function(event) {
        var entry = OrbitkaMenu.isOpen() && OrbitkaMenu.inside(event.target) ? event.target.closest('[role^="menuitem"]') : null;
        if (entry && !(entry.orbitkaSubmenu && entry.getAttribute('aria-expanded') === 'true')) OrbitkaMenu.choose(entry);
      });
      // Any other press outside the menu closes it without a choice.
      document.addEventListener('pointerdown', function(event) {
        var reopening = event.target === canvas && event.pointerType === 'mouse' && event.button === 2;
        if (OrbitkaMenu.isOpen() && !OrbitkaMenu.inside(event.target) && !reopening) OrbitkaMenu.close();
      });
    }
  }
});
