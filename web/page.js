// Starts Orbitka in the page: checks for WebAssembly, reads
// ?frames=N (draw exactly N frames, then hold the picture), works the pause
// button (paused from the start where the reader asks for reduced motion),
// and says on the status line what the program is doing: held, paused,
// ended, its graphics being restored, or why it could not start; where the
// program finds no WebGL, a notice takes the canvas's place. The program is
// fetched once the page's first content is painted, so that its download
// and compilation hold back no part of the page.
(function() {
  'use strict';
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var pause = document.getElementById('pause');
  var instructions = status.textContent;
  // The program's name, as the page's heading has it: Orbitka, or the GLUT program this page was made for.
  var name = document.querySelector('h1').textContent;
  var state = {status: null, held: false, running: false, paused: false, firstFrameAt: null, firstFrameShownAt: null,
               failure: null};

  // Read by the page's checks: what the program did.
  window.orbitka = state;
  state.framesDrawn = function() { return state.running ? window.Module._orbitka_frames_drawn() : 0; };

  function say(text, className) {
    status.textContent = text;
    status.className = className || '';
  }

  // The program could not load or start: the instructions give way to what
  // failed and what to do; the console keeps the detail.
  function fail(sentence, detail) {
    if (state.failure) return;
    state.failure = sentence;
    if (detail) console.error(name + ': ' + detail);
    pause.disabled = true;
    say(sentence, 'failed');
  }

  // Told by the program, whose window is the canvas's WebGL context.
  function noWebGL() {
    var message = document.createElement('p');
    message.className = 'no-webgl';
    message.textContent = name + ' draws with WebGL, and this browser offers none: turn WebGL on, or open the page in a browser that has it.';
    state.failure = message.textContent;
    canvas.replaceWith(message);
    pause.remove();
    status.textContent = '';
  }

  if (typeof WebAssembly !== 'object') {
    fail(name + ' could not start: this browser runs no WebAssembly. Turn WebAssembly on, or open the page in a browser that has it.');
    return;
  }

  // Only a plain decimal count from 1 to 2^31 - 1 limits the frames; the program keeps 32 bits.
  var MAX_FRAMES = 2147483647;
  var frames = -1;
  var asked = new URLSearchParams(window.location.search).get('frames');
  if (asked !== null) {
    if (!/^[0-9]+$/.test(asked)) {
      say('Ignored ?frames=' + asked + ': not a whole number of frames, so ' + name + ' runs without a limit. ' + instructions);
    } else if (Number(asked) < 1 || Number(asked) > MAX_FRAMES) {
      say('Ignored ?frames=' + asked + ': outside 1 to ' + MAX_FRAMES + ', so ' + name + ' runs without a limit. ' + instructions);
    } else {
      frames = Number(asked);
    }
  }
  // What the status line says between passing notices (a lost context): the
  // instructions, the hold, the end.
  var resting = {text: status.textContent, className: ''};
  function rest(text, className) {
    resting = {text: text, className: className || ''};
    say(text, className);
  }

  // The page's own pause, which the program never sees: keys pressed on the
  // button are the button's.
  var reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)').matches;
  var pausedFromTheStart = reducedMotion;
  var beforePause = null;
  pause.addEventListener('keydown', function(event) { event.stopPropagation(); });
  pause.addEventListener('click', function() {
    if (!state.running) return;
    if (state.paused) window.Module.resume();
    else window.Module.pause();
  });

  window.Module = {
    canvas: canvas,
    arguments: [],
    orbitkaFrames: frames,
    orbitkaStartPaused: reducedMotion,
    print: function(text) { console.log(text); },
    printErr: function(text) { console.error(text); },
    onAbort: function(what) {
      var text = String(what);
      if (/CompileError|Content Security Policy|unsafe-eval|disallowed|not allowed/i.test(text)) {
        fail(name + ' could not start: this page may not run WebAssembly here (a Content Security Policy or a ' +
             'browser setting forbids it). Allow WebAssembly for this site, or open the page from another place.', text);
      } else {
        fail(name + ' could not start: its program stopped while loading. Reload the page; the browser\'s console ' +
             'has the detail.', text);
      }
    },
    onOrbitkaNoWebGL: noWebGL,
    onOrbitkaRunning: function() {
      state.running = true;
      pause.disabled = false;
    },
    onOrbitkaPaused: function(paused) {
      state.paused = paused;
      pause.textContent = paused ? 'Resume' : 'Pause';
      if (!paused) {
        rest(beforePause.text, beforePause.className);
        return;
      }
      beforePause = resting;
      rest(pausedFromTheStart ? 'Paused from the start, as this device asks for reduced motion: press Resume to set it moving.' :
        'Paused: press Resume to go on.');
      pausedFromTheStart = false;
    },
    onOrbitkaFirstFrame: function(at) {
      state.firstFrameAt = at;
      // On screen by the start of the next display frame (for the benchmark).
      requestAnimationFrame(function(now) { state.firstFrameShownAt = now; });
    },
    onOrbitkaHeld: function() {
      state.held = true;
      rest('Held after ' + window.Module._orbitka_frames_drawn() + ' frames.');
    },
    onOrbitkaContext: function(restored) {
      if (restored) say(resting.text, resting.className);
      else say('The graphics were reset; ' + name + ' is restoring them and then goes on.');
    },
    onOrbitkaEnd: function(code) {
      state.status = code;
      pause.disabled = true;
      rest(name + ' has ended (status ' + code + '). Reload the page to start it again.', 'ended');
    }
  };

  // Under Trusted Types (require-trusted-types-for 'script') a script's
  // address must come from a policy: this one passes the program's alone.
  var PROGRAM = 'orbitka.js';
  var script = document.createElement('script');
  try {
    var policy = window.trustedTypes && window.trustedTypes.createPolicy('orbitka', {
      createScriptURL: function(url) {
        if (url !== PROGRAM) throw new TypeError('Orbitka loads no script but its own program');
        return url;
      }
    });
    script.src = policy ? policy.createScriptURL(PROGRAM) : PROGRAM;
  } catch (e) {
    fail(name + ' could not start: this page\'s Trusted Types rules forbid loading its program, orbitka.js. Let the ' +
         'page create the policy "orbitka" (its trusted-types directive), or open the page from another place.', String(e));
    return;
  }
  script.onerror = function() {
    fail(name + ' could not start: its program, orbitka.js, did not load. Reload the page; if it still fails, ' +
         'the file is missing beside index.html: download or copy the whole site again.', 'orbitka.js did not load');
  };
  afterFirstPaint(function() { document.body.appendChild(script); });

  // Calls then once the browser reports the first contentful paint; where it
  // reports none (no Paint Timing, or none within a second: a page opened
  // in a background tab paints only when shown), after the next frame or
  // the second.
  function afterFirstPaint(then) {
    var called = false;
    function once() {
      if (called) return;
      called = true;
      then();
    }
    var types = window.PerformanceObserver && PerformanceObserver.supportedEntryTypes;
    if (!types || types.indexOf('paint') < 0) {
      requestAnimationFrame(function() { setTimeout(once, 0); });
      return;
    }
    var observer = new PerformanceObserver(function(list) {
      if (list.getEntriesByName('first-contentful-paint').length === 0) return;
      observer.disconnect();
      once();
    });
    observer.observe({type: 'paint', buffered: true});
    setTimeout(once, 1000);
  }
})();
