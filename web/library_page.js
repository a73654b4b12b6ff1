// The page's side of its GLUT (glut_web.cpp): the canvas as the window, the
// browser's animation frames as the main loop, the keys, the pointer, the
// window's size in device pixels, its title, full screen, a hidden tab, and
// a lost graphics context. library_menu.js has the menus, library_webgl.js
// the drawing.

mergeInto(LibraryManager.library, {
  $Orbitka__deps: ['$OrbitkaMenu', '$OrbitkaGL'],
  $Orbitka: {
    canvas: null,
    ended: false,
    lost: false,        // the graphics context, until the browser gives it back
    paused: false,      // the page's pause: no frame is drawn until it resumes
    pausing: false,     // asked for: the frame already due keeps its picture, then the frames stop
    scheduled: false,   // an animation frame is asked for
    told: false,        // the program knows the buffer's size
    pointer: [0, 0],    // in the window's pixels, those of the drawing buffer
    keysDown: {},       // by their codes, the keys pressed while the program had the keys
    buttons: 0,         // the buttons pressed on the canvas that the program is told of, a bit each
    firstFrameAt: 0,
    // The moment of the first reading of the clock (glutInit's). Not
    // performance.now() here: this object is written out when the page is
    // built, which would bake the build's own moment into it.
    startedAt: null,

    // GLUT's special keys by the browser's names.
    specialKeys: {F1: 1, F2: 2, F3: 3, F4: 4, F5: 5, F6: 6, F7: 7, F8: 8, F9: 9, F10: 10, F11: 11, F12: 12,
                  ArrowLeft: 100, ArrowUp: 101, ArrowRight: 102, ArrowDown: 103, PageUp: 104, PageDown: 105,
                  Home: 106, End: 107, Insert: 108},

    // Runs a call into the program; exit() inside it (Escape, "Exit") ends the page's program.
    call: function(run) {
      if (Orbitka.ended) return;
      try {
        run();
      } catch (e) {
        if (e && (e.name === 'ExitStatus' || e instanceof ExitStatus)) {
          Orbitka.end(e.status);
        } else if (e !== 'unwind') {
          throw e;
        }
      }
    },

    notify: function(name, value) {
      if (Module[name]) Module[name](value);
    },

    end: function(status) {
      Orbitka.ended = true;
      Orbitka.pausing = false;
      OrbitkaMenu.close();
      Orbitka.notify('onOrbitkaEnd', status);
    },

    // The picture holds: ?frames=N reached, the page paused, or the program
    // ended. No frame comes to replace what the buffer shows.
    holds: function() {
      return Orbitka.ended || Orbitka.paused || Module['_orbitka_frames_left']() === 0;
    },

    // The page's pause, outside the program, which sees nothing of it: as in
    // a hidden tab no frame is drawn, and on resuming the frames go on from
    // the one that was next. The frame already asked for is still drawn, and
    // its picture kept for a context lost meanwhile.
    pause: function() {
      if (Orbitka.ended || Orbitka.paused) return;
      if (Orbitka.scheduled) {
        Orbitka.pausing = true;
        return;
      }
      Orbitka.paused = true;
      Orbitka.notify('onOrbitkaPaused', true);
    },

    resume: function() {
      Orbitka.pausing = false;
      if (!Orbitka.paused || Orbitka.ended) return;
      Orbitka.paused = false;
      Orbitka.notify('onOrbitkaPaused', false);
      Orbitka.resize(); // a size that came while paused
      Orbitka.schedule();
    },

    // The drawing buffer follows the canvas's size on the page, in device
    // pixels, and the program is told the buffer's real size. While the
    // picture holds, a new size would only clear it: the buffer keeps its
    // size, the page scales the picture, and the size is taken up once
    // frames are drawn again.
    resize: function() {
      if (Orbitka.told && Orbitka.holds()) return;
      var ratio = window.devicePixelRatio || 1;
      var rect = Orbitka.canvas.getBoundingClientRect();
      var width = Math.max(1, Math.round(rect.width * ratio)), height = Math.max(1, Math.round(rect.height * ratio));
      var canvas = Orbitka.canvas;
      if (canvas.width === width && canvas.height === height && Orbitka.told) return;
      canvas.width = width;
      canvas.height = height;
      Orbitka.told = true;
      Orbitka.call(function() { Module['_orbitka_resize'](width, height); });
    },

    // Moving to a screen of another density changes devicePixelRatio with no
    // resize; a media query for the present ratio says when it stops holding.
    followPixelRatio: function() {
      var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      query.addEventListener('change', function() {
        Orbitka.resize();
        Orbitka.followPixelRatio();
      }, {once: true});
    },

    keyCode: function(event) {
      if (event.key === 'Escape') return 27;
      if (event.key === 'Enter') return 13;
      if (event.key === 'Backspace') return 8;
      if (event.key === 'Delete') return 127;
      if (event.key.length === 1 && !event.ctrlKey && !event.altKey && !event.metaKey) {
        var code = event.key.charCodeAt(0);
        return code < 256 ? code : 0;
      }
      // Tab moves the focus on: GLUT would pass 9, which the program ignores.
      return 0; // GLUT's special keys, or none
    },

    // GLUT_ACTIVE_SHIFT, _CTRL and _ALT as the event has them, for glutGetModifiers.
    modifiers: function(event) {
      Module['_orbitka_modifiers']((event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0));
    },

    onKey: function(event) {
      if (Orbitka.ended) return;
      if (OrbitkaMenu.isOpen()) {
        if (OrbitkaMenu.onKey(event)) event.preventDefault();
        return;
      }
      if (event.target === Orbitka.canvas && OrbitkaMenu.attached && OrbitkaMenu.isMenuKey(event)) {
        event.preventDefault();
        OrbitkaMenu.openAtCanvas();
        return;
      }
      Orbitka.deliverKey(event, false);
    },

    // Only the release of a key whose press the program had, and never
    // held back from the browser: a button's Space clicks on its release.
    onKeyUp: function(event) {
      if (!Orbitka.keysDown[event.code]) return;
      delete Orbitka.keysDown[event.code];
      if (Orbitka.ended || OrbitkaMenu.isOpen()) return;
      Orbitka.deliverKey(event, true);
    },

    // A key to the keyboard callbacks, or a special key to the special ones;
    // the browser keeps what the program takes no callback for (F5, Tab, ...).
    deliverKey: function(event, up) {
      if (!up) Orbitka.keysDown[event.code] = true;
      var p = Orbitka.pointer;
      var special = Orbitka.specialKeys[event.key];
      if (special) {
        Orbitka.call(function() {
          Orbitka.modifiers(event);
          if (Module['_orbitka_special'](special, p[0], p[1], up ? 1 : 0) && !up) event.preventDefault();
        });
        return;
      }
      var key = Orbitka.keyCode(event);
      if (key === 0) return;
      if (!up) event.preventDefault();
      Orbitka.call(function() {
        Orbitka.modifiers(event);
        if (up) Module['_orbitka_key_up'](key, p[0], p[1]);
        else Module['_orbitka_key'](key, p[0], p[1]);
      });
    },

    // Where the pointer is, in the window's pixels.
    at: function(event) {
      var canvas = Orbitka.canvas, rect = canvas.getBoundingClientRect();
      return [Math.floor((event.clientX - rect.left) * canvas.width / Math.max(1, rect.width)),
              Math.floor((event.clientY - rect.top) * canvas.height / Math.max(1, rect.height))];
    },

    // GLUT's buttons: left, middle and right, the wheel as 3 (up) and 4 (down),
    // as freeglut has it; the right one is the menu's while one is attached.
    watchPointer: function() {
      var canvas = Orbitka.canvas;
      function glutButton(event) {
        if (event.button === 2 && OrbitkaMenu.attached && event.pointerType === 'mouse') return -1;
        return event.button >= 0 && event.button <= 2 ? event.button : -1;
      }
      canvas.addEventListener('pointermove', function(event) {
        Orbitka.pointer = Orbitka.at(event);
        var p = Orbitka.pointer;
        Orbitka.call(function() { Module['_orbitka_motion'](p[0], p[1]); });
      });
      canvas.addEventListener('pointerdown', function(event) {
        var button = glutButton(event);
        if (button < 0 || Orbitka.ended || OrbitkaMenu.isOpen()) return;
        Orbitka.buttons |= 1 << button;
        canvas.setPointerCapture(event.pointerId); // motion outside the window goes on to the program
        var p = Orbitka.at(event);
        Orbitka.call(function() {
          Orbitka.modifiers(event);
          Module['_orbitka_mouse'](button, 0, p[0], p[1]);
        });
      });
      canvas.addEventListener('pointerup', function(event) {
        var button = event.button;
        if (button < 0 || button > 2 || !(Orbitka.buttons & 1 << button)) return;
        Orbitka.buttons &= ~(1 << button);
        var p = Orbitka.at(event);
        Orbitka.call(function() {
          Orbitka.modifiers(event);
          Module['_orbitka_mouse'](button, 1, p[0], p[1]);
        });
      });
      canvas.addEventListener('wheel', function(event) {
        if (event.deltaY === 0 || Orbitka.ended) return;
        event.preventDefault();
        var button = event.deltaY < 0 ? 3 : 4, p = Orbitka.at(event);
        Orbitka.call(function() {
          Orbitka.modifiers(event);
          Module['_orbitka_mouse'](button, 0, p[0], p[1]);
          Module['_orbitka_mouse'](button, 1, p[0], p[1]);
        });
      }, {passive: false});
      canvas.addEventListener('pointerenter', function() { Orbitka.call(function() { Module['_orbitka_entry'](1); }); });
      canvas.addEventListener('pointerleave', function() { Orbitka.call(function() { Module['_orbitka_entry'](0); }); });
      document.addEventListener('visibilitychange', Orbitka.tellStatus);
    },

    tellStatus: function() {
      Orbitka.call(function() { Module['_orbitka_window_status'](document.hidden ? 0 : 1); });
    },

    schedule: function() {
      if (Orbitka.scheduled || Orbitka.ended || Orbitka.lost || Orbitka.paused) return;
      Orbitka.scheduled = true;
      window.requestAnimationFrame(Orbitka.tick);
    },

    tick: function() {
      Orbitka.scheduled = false;
      if (Orbitka.ended || Orbitka.lost || Orbitka.paused) return;
      var before = Module['_orbitka_frames_drawn']();
      Orbitka.call(function() { Module['_orbitka_frame'](); });
      if (Orbitka.ended) return;
      var drew = Module['_orbitka_frames_drawn']() !== before;
      if (!Orbitka.firstFrameAt && drew) {
        Orbitka.firstFrameAt = performance.now();
        Orbitka.notify('onOrbitkaFirstFrame', Orbitka.firstFrameAt);
      }
      var left = Module['_orbitka_frames_left']();
      // A context lost while the picture holds gets back the last frame drawn.
      if (drew) OrbitkaGL.kept = left === 0 || Orbitka.pausing ? OrbitkaGL.readPicture() : null;
      if (Orbitka.pausing) {
        Orbitka.pausing = false;
        Orbitka.paused = true;
        Orbitka.notify('onOrbitkaPaused', true);
        return;
      }
      if (left === 0) {
        Orbitka.notify('onOrbitkaHeld');
        return; // ?frames=N: the picture holds
      }
      Orbitka.schedule();
    },

    // A lost context (a GPU reset, a driver update, memory reclaimed) is
    // given back only where the loss is cancelled. Meanwhile no frame is
    // drawn, so the next one is the frame that would have come.
    watchContext: function() {
      var canvas = Orbitka.canvas;
      canvas.addEventListener('webglcontextlost', function(event) {
        event.preventDefault();
        Orbitka.lost = true;
        Orbitka.notify('onOrbitkaContext', false);
      });
      canvas.addEventListener('webglcontextrestored', function() {
        OrbitkaGL.setUp(OrbitkaGL.gl);
        Orbitka.lost = false;
        if (Orbitka.holds()) OrbitkaGL.showKeptPicture();
        Orbitka.notify('onOrbitkaContext', true);
        Orbitka.schedule();
      });
    },

    // For the page's checks and benchmark: draw on to frame `frames` (-1: without end).
    limitFrames: function(frames) {
      Module['_orbitka_frame_limit'](frames);
      Orbitka.resize(); // a size that came while the picture held
      Orbitka.schedule();
    }
  },

  orbitka_page_window__deps: ['$Orbitka'],
  orbitka_page_window: function(title, width, height) {
    document.title = UTF8ToString(title);
    var canvas = Module['canvas'];
    Orbitka.canvas = canvas;
    // The window's size is the canvas's on a page with room for it; a
    // smaller viewport shrinks it, keeping the shape (orbitka.css).
    canvas.style.setProperty('--window-width', width + 'px');
    canvas.style.setProperty('--window-aspect', String(width / height));
    Orbitka.resize();
  },

  orbitka_page_title: function(title) { document.title = UTF8ToString(title); },

  // glutReshapeWindow: the canvas's size on the page, in CSS pixels; the buffer follows (resize).
  orbitka_page_resize_window__deps: ['$Orbitka'],
  orbitka_page_resize_window: function(width, height) {
    var canvas = Orbitka.canvas;
    canvas.style.setProperty('--window-width', Math.max(1, width) + 'px');
    canvas.style.setProperty('--window-aspect', String(Math.max(1, width) / Math.max(1, height)));
  },

  // 1: full screen, 0: back, -1: the other. Browsers grant it only in answer
  // to the reader's own key or click, which a GLUT callback is.
  orbitka_page_full_screen__deps: ['$Orbitka'],
  orbitka_page_full_screen: function(on) {
    var full = document.fullscreenElement === Orbitka.canvas;
    if (on < 0) on = full ? 0 : 1;
    if (on && !full && Orbitka.canvas.requestFullscreen) Orbitka.canvas.requestFullscreen().catch(function() {});
    if (!on && full) document.exitFullscreen().catch(function() {});
  },

  orbitka_page_screen: function(height) {
    var ratio = window.devicePixelRatio || 1;
    return Math.round((height ? window.screen.height : window.screen.width) * ratio);
  },

  orbitka_page_now__deps: ['$Orbitka'],
  orbitka_page_now: function() {
    if (Orbitka.startedAt === null) Orbitka.startedAt = performance.now();
    return performance.now() - Orbitka.startedAt;
  },

  orbitka_page_menu_changed__deps: ['$OrbitkaMenu'],
  orbitka_page_menu_changed: function() { if (OrbitkaMenu.attached) OrbitkaMenu.render(); },

  orbitka_page_attach_menu__deps: ['$OrbitkaMenu'],
  orbitka_page_attach_menu: function(number) { OrbitkaMenu.attach(number); },

  orbitka_page_mark_menu_choice__deps: ['$OrbitkaMenu'],
  orbitka_page_mark_menu_choice: function(count, current) { OrbitkaMenu.mark(count, current); },

  orbitka_page_run__deps: ['$Orbitka'],
  orbitka_page_run: function() {
    var canvas = Orbitka.canvas;
    canvas.tabIndex = 0;
    canvas.focus();
    Orbitka.watchPointer();
    document.addEventListener('keydown', Orbitka.onKey);
    document.addEventListener('keyup', Orbitka.onKeyUp);
    new ResizeObserver(Orbitka.resize).observe(canvas);
    Orbitka.followPixelRatio();
    Orbitka.watchContext();
    Module['limitFrames'] = Orbitka.limitFrames;
    Module['pause'] = Orbitka.pause;
    Module['resume'] = Orbitka.resume;
    if (Module['orbitkaStartPaused']) Orbitka.pausing = true; // after the first frame
    var limit = Module['orbitkaFrames'];
    if (typeof limit === 'number' && limit >= 0) Module['_orbitka_frame_limit'](limit);
    Orbitka.resize();
    Orbitka.tellStatus(); // as GLUT tells a window that shows
    Orbitka.notify('onOrbitkaRunning');
    Orbitka.schedule();
  }
});
