// The page's side of its GLUT (glut_web.cpp): the canvas as the window, the
// browser's animation frames as the main loop, the keys, the window's size in
// device pixels, and a lost graphics context. library_menu.js has the menu,
// library_webgl.js the drawing.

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
    pointer: [0, 0],
    firstFrameAt: 0,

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
      return 0; // GLUT's special keys: the program registers no callback for them
    },

    onKey: function(event) {
      if (Orbitka.ended) return;
      if (OrbitkaMenu.isOpen()) {
        if (OrbitkaMenu.onKey(event)) event.preventDefault();
        return;
      }
      if (event.target === Orbitka.canvas && OrbitkaMenu.isMenuKey(event)) {
        event.preventDefault();
        OrbitkaMenu.openAtCanvas();
        return;
      }
      var key = Orbitka.keyCode(event);
      if (key === 0) return;
      event.preventDefault();
      var p = Orbitka.pointer;
      Orbitka.call(function() { Module['_orbitka_key'](key, p[0], p[1]); });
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

  orbitka_page_menu_entry__deps: ['$OrbitkaMenu'],
  orbitka_page_menu_entry: function(label, value) {
    if (!OrbitkaMenu.menu) OrbitkaMenu.build();
    OrbitkaMenu.add(UTF8ToString(label), value);
  },

  orbitka_page_attach_menu__deps: ['$OrbitkaMenu'],
  orbitka_page_attach_menu: function() { OrbitkaMenu.attach(); },

  orbitka_page_mark_menu_choice__deps: ['$OrbitkaMenu'],
  orbitka_page_mark_menu_choice: function(count, current) { OrbitkaMenu.mark(count, current); },

  orbitka_page_run__deps: ['$Orbitka'],
  orbitka_page_run: function() {
    var canvas = Orbitka.canvas;
    canvas.tabIndex = 0;
    canvas.focus();
    canvas.addEventListener('pointermove', function(event) {
      var rect = canvas.getBoundingClientRect();
      Orbitka.pointer = [Math.round(event.clientX - rect.left), Math.round(event.clientY - rect.top)];
    });
    document.addEventListener('keydown', Orbitka.onKey);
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
    Orbitka.notify('onOrbitkaRunning');
    Orbitka.schedule();
  }
});
