// The control menu of the page's GLUT (glut_web.cpp) as an HTML menu: opened
// by the right button, a long press, the ContextMenu key or Shift+F10, placed
// as a desktop popup menu is, and worked with the pointer, a finger or the keys.

mergeInto(LibraryManager.library, {
  $OrbitkaMenu: {
    menu: null,
    entries: [],
    // The press that opened the menu, while it is held: its release chooses
    // only an entry the pointer moved onto after the menu appeared.
    opening: null,
    reached: null,
    rightPress: false,   // the contextmenu event that follows it opens nothing more
    longPress: null,     // {timer, x, y} while a finger rests on the canvas
    longPressMs: 500,
    longPressSlop: 10,   // CSS pixels a resting finger may wander

    build: function() {
      var menu = document.createElement('div');
      menu.id = 'orbitka-menu';
      menu.setAttribute('role', 'menu');
      menu.setAttribute('aria-label', 'Orbitka');
      menu.hidden = true;
      // In the page's main landmark, with the canvas that opens it.
      (document.querySelector('main') || document.body).appendChild(menu);
      OrbitkaMenu.menu = menu;
    },

    add: function(label, value) {
      var entry = document.createElement('div');
      entry.setAttribute('role', 'menuitem');
      entry.tabIndex = -1;
      entry.dataset.value = String(value);
      entry.textContent = label;
      // The camera entries are Czech; GLUT's own "Exit" is English.
      entry.lang = label === 'Exit' ? 'en' : 'cs';
      OrbitkaMenu.menu.appendChild(entry);
      OrbitkaMenu.entries.push(entry);
    },

    // The entries of values 0 to count - 1 are a choice of one: radio
    // items, the current one checked, as a desktop menu shows them.
    mark: function(count, current) {
      OrbitkaMenu.entries.forEach(function(entry) {
        var value = Number(entry.dataset.value);
        if (value < 0 || value >= count) return;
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
      if (Orbitka.ended) return;
      var menu = OrbitkaMenu.menu;
      menu.hidden = false;
      var size = menu.getBoundingClientRect();
      menu.style.left = OrbitkaMenu.place(x, Math.ceil(size.width), window.innerWidth) + 'px';
      menu.style.top = OrbitkaMenu.place(y, Math.ceil(size.height), window.innerHeight) + 'px';
      OrbitkaMenu.opening = press || null;
      OrbitkaMenu.reached = null;
      Orbitka.canvas.setAttribute('aria-expanded', 'true');
      OrbitkaMenu.focus(0);
    },

    close: function() {
      if (!OrbitkaMenu.isOpen()) return;
      OrbitkaMenu.menu.hidden = true;
      OrbitkaMenu.opening = null;
      Orbitka.canvas.setAttribute('aria-expanded', 'false');
      Orbitka.canvas.focus();
    },

    focus: function(index) {
      var entries = OrbitkaMenu.entries;
      entries[(index + entries.length) % entries.length].focus();
    },

    choose: function(entry) {
      var value = Number(entry.dataset.value);
      OrbitkaMenu.close();
      Orbitka.call(function() { Module['_orbitka_menu_choice'](value); });
    },

    entryUnder: function(event) {
      if (!OrbitkaMenu.isOpen()) return null;
      var under = document.elementFromPoint(event.clientX, event.clientY);
      return under && OrbitkaMenu.menu.contains(under) ? under.closest('[role^="menuitem"]') : null;
    },

    // The keys while the menu is open; true where the key was the menu's.
    onKey: function(event) {
      var entries = OrbitkaMenu.entries;
      var at = entries.indexOf(document.activeElement);
      var key = event.key;
      if (key === 'ArrowDown') OrbitkaMenu.focus(at + 1);
      else if (key === 'ArrowUp') OrbitkaMenu.focus(at - 1);
      else if (key === 'Home') OrbitkaMenu.focus(0);
      else if (key === 'End') OrbitkaMenu.focus(entries.length - 1);
      else if (key === 'Enter' || key === ' ') { if (at >= 0) OrbitkaMenu.choose(entries[at]); }
      else if (key === 'Escape' || key === 'Tab') OrbitkaMenu.close(); // the menu only, as a desktop menu does
      else if (OrbitkaMenu.isMenuKey(event)) OrbitkaMenu.close();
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

    attach: function() {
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
          if (event.button !== 2) return;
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
        if (OrbitkaMenu.rightPress) {
          OrbitkaMenu.rightPress = false;
          return;
        }
        if (OrbitkaMenu.isOpen() || Orbitka.ended) return;
        OrbitkaMenu.cancelLongPress();
        if (event.clientX === 0 && event.clientY === 0) OrbitkaMenu.openAtCanvas(); // from a key
        else OrbitkaMenu.open(event.clientX, event.clientY, null);
      });
      menu.addEventListener('contextmenu', function(event) { event.preventDefault(); });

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
        if (event.pointerType === 'mouse') entry.focus();
      });
      document.addEventListener('pointerup', function(event) {
        var entry = OrbitkaMenu.entryUnder(event);
        var opening = OrbitkaMenu.opening && OrbitkaMenu.opening.id === event.pointerId;
        if (opening) OrbitkaMenu.opening = null;
        if (entry && (!opening || entry === OrbitkaMenu.reached)) OrbitkaMenu.choose(entry);
      });
      // A click that no release chose by: a screen reader's activation. The
      // opening press is never one (the right button clicks no element).
      menu.addEventListener('click', function(event) {
        var entry = event.target.closest('[role^="menuitem"]');
        if (entry && OrbitkaMenu.isOpen()) OrbitkaMenu.choose(entry);
      });
      // Any other press outside the menu closes it without a choice.
      document.addEventListener('pointerdown', function(event) {
        var reopening = event.target === canvas && event.pointerType === 'mouse' && event.button === 2;
        if (OrbitkaMenu.isOpen() && !menu.contains(event.target) && !reopening) OrbitkaMenu.close();
      });
    }
  }
});
