// Starts Orbitka in the page: checks for WebGL, reads ?frames=N (draw exactly
// N frames, then hold the picture), and says when the program has ended.
(function() {
  'use strict';
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var frames = Number(new URLSearchParams(window.location.search).get('frames'));
  var state = {status: null, held: false, firstFrameAt: null};

  // Read by the page's checks: what the program did.
  window.orbitka = state;

  function hasWebGL() {
    try {
      return !!document.createElement('canvas').getContext('webgl');
    } catch (e) {
      return false;
    }
  }

  if (!hasWebGL()) {
    var message = document.createElement('p');
    message.className = 'no-webgl';
    message.textContent = 'Orbitka draws with WebGL, and this browser offers none: turn WebGL on, or open the page in a browser that has it.';
    canvas.replaceWith(message);
    status.textContent = '';
    return;
  }

  window.Module = {
    canvas: canvas,
    arguments: [],
    orbitkaFrames: Number.isInteger(frames) && frames > 0 ? frames : -1,
    print: function(text) { console.log(text); },
    printErr: function(text) { console.error(text); },
    onOrbitkaFirstFrame: function(at) { state.firstFrameAt = at; },
    onOrbitkaHeld: function() {
      state.held = true;
      status.textContent = 'Held after ' + frames + ' frames.';
    },
    onOrbitkaEnd: function(code) {
      state.status = code;
      status.className = 'ended';
      status.textContent = 'Orbitka has ended (status ' + code + '). Reload the page to start it again.';
    }
  };
  state.framesDrawn = function() { return window.Module._orbitka_frames_drawn ? window.Module._orbitka_frames_drawn() : 0; };

  var script = document.createElement('script');
  script.src = 'orbitka.js';
  document.body.appendChild(script);
})();
