// The page's side of Orbitka's GL and GLUT for the browser (gl_webgl.cpp,
// glut_web.cpp): WebGL drawing with OpenGL's fixed-function lighting in a
// shader, the animation frames that drive the main loop, the keyboard, and
// the control menu as an HTML menu.

mergeInto(LibraryManager.library, {
  $Orbitka: {
    gl: null,
    program: null,
    locations: null,
    buffer: null,
    canvas: null,
    menu: null,
    entries: [],
    ended: false,
    pointer: [0, 0],
    firstFrameAt: 0,

    // OpenGL 1.1's lighting equation for one positional light, per vertex:
    // the scene's ambient and the light's ambient, diffuse and specular terms,
    // with the viewer at infinity (GL_LIGHT_MODEL_LOCAL_VIEWER is false),
    // each channel clamped to [0, 1]; the colour is then interpolated
    // (GL_SMOOTH).
    vertexShader: [
      'precision highp float;',
      'attribute vec3 position;',
      'attribute vec3 normal;',
      'uniform mat4 projection;',
      'uniform mat4 modelview;',
      'uniform mat3 normalMatrix;',
      'uniform vec4 lightPosition;',
      'uniform vec4 lightAmbient, lightDiffuse, lightSpecular;',
      'uniform vec4 materialAmbient, materialDiffuse, materialSpecular;',
      'uniform float shininess;',
      'uniform vec4 sceneAmbient;',
      'uniform float lit;',
      'varying vec4 colour;',
      'void main() {',
      '  vec4 eye = modelview * vec4(position, 1.0);',
      '  gl_Position = projection * eye;',
      '  if (lit < 0.5) { colour = vec4(1.0); return; }',
      '  vec3 n = normalMatrix * normal;',
      '  vec3 l = lightPosition.w == 0.0 ? lightPosition.xyz : lightPosition.xyz / lightPosition.w - eye.xyz / eye.w;',
      '  l = normalize(l);',
      '  float diffuse = max(dot(n, l), 0.0);',
      '  vec3 halfway = normalize(l + vec3(0.0, 0.0, 1.0));',
      '  float specular = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), shininess) : 0.0;',
      '  vec3 c = sceneAmbient.rgb * materialAmbient.rgb + lightAmbient.rgb * materialAmbient.rgb',
      '        + diffuse * lightDiffuse.rgb * materialDiffuse.rgb + specular * lightSpecular.rgb * materialSpecular.rgb;',
      '  colour = vec4(clamp(c, 0.0, 1.0), clamp(materialDiffuse.a, 0.0, 1.0));',
      '}'].join('\n'),
    fragmentShader: [
      'precision mediump float;',
      'varying vec4 colour;',
      'void main() { gl_FragColor = colour; }'].join('\n'),
    uniformNames: ['projection', 'modelview', 'normalMatrix', 'lightPosition', 'lightAmbient', 'lightDiffuse',
                   'lightSpecular', 'materialAmbient', 'materialDiffuse', 'materialSpecular', 'shininess',
                   'sceneAmbient', 'lit'],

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

    end: function(status) {
      Orbitka.ended = true;
      Orbitka.closeMenu();
      if (Module['onOrbitkaEnd']) Module['onOrbitkaEnd'](status);
    },

    pixelSize: function() {
      var ratio = window.devicePixelRatio || 1;
      var rect = Orbitka.canvas.getBoundingClientRect();
      return [Math.round(rect.width * ratio), Math.round(rect.height * ratio)];
    },

    resize: function() {
      var size = Orbitka.pixelSize();
      if (Orbitka.canvas.width !== size[0] || Orbitka.canvas.height !== size[1]) {
        Orbitka.canvas.width = size[0];
        Orbitka.canvas.height = size[1];
      }
      Orbitka.call(function() { Module['_orbitka_resize'](size[0], size[1]); });
    },

    // --- the control menu ------------------------------------------------
    openMenu: function(x, y) {
      var menu = Orbitka.menu;
      menu.hidden = false;
      // Just off the pointer, so that releasing the button where it was
      // pressed chooses nothing and leaves the menu open.
      var left = Math.min(x + 2, window.innerWidth - menu.offsetWidth - 2);
      var top = Math.min(y + 2, window.innerHeight - menu.offsetHeight - 2);
      menu.style.left = Math.max(0, left) + 'px';
      menu.style.top = Math.max(0, top) + 'px';
      Orbitka.focusEntry(0);
    },

    closeMenu: function() {
      if (!Orbitka.menu || Orbitka.menu.hidden) return;
      Orbitka.menu.hidden = true;
      Orbitka.canvas.focus();
    },

    menuOpen: function() { return Orbitka.menu && !Orbitka.menu.hidden; },

    focusEntry: function(index) {
      var entries = Orbitka.entries;
      var at = (index + entries.length) % entries.length;
      entries[at].focus();
    },

    choose: function(entry) {
      var value = Number(entry.dataset.value);
      Orbitka.closeMenu();
      Orbitka.call(function() { Module['_orbitka_menu_choice'](value); });
    },

    keyCode: function(event) {
      if (event.key === 'Escape') return 27;
      if (event.key === 'Enter') return 13;
      if (event.key === 'Backspace') return 8;
      if (event.key === 'Tab') return 9;
      if (event.key === 'Delete') return 127;
      if (event.key.length === 1 && !event.ctrlKey && !event.altKey && !event.metaKey) {
        var code = event.key.charCodeAt(0);
        return code < 256 ? code : 0;
      }
      return 0; // GLUT's special keys: the program registers no callback for them
    },

    onKey: function(event) {
      if (Orbitka.ended) return;
      if (Orbitka.menuOpen()) {
        var entries = Orbitka.entries;
        var at = entries.indexOf(document.activeElement);
        if (event.key === 'ArrowDown') Orbitka.focusEntry(at + 1);
        else if (event.key === 'ArrowUp') Orbitka.focusEntry(at - 1);
        else if (event.key === 'Home') Orbitka.focusEntry(0);
        else if (event.key === 'End') Orbitka.focusEntry(entries.length - 1);
        else if (event.key === 'Enter' || event.key === ' ') { if (at >= 0) Orbitka.choose(entries[at]); }
        else if (event.key === 'Escape') Orbitka.closeMenu(); // closes the menu only, as a desktop menu does
        else if (event.key === 'Tab') Orbitka.closeMenu();
        else return;
        event.preventDefault();
        return;
      }
      var key = Orbitka.keyCode(event);
      if (key === 0) return;
      event.preventDefault();
      var p = Orbitka.pointer;
      Orbitka.call(function() { Module['_orbitka_key'](key, p[0], p[1]); });
    },

    tick: function() {
      if (Orbitka.ended) return;
      Orbitka.call(function() { Module['_orbitka_frame'](); });
      if (Orbitka.ended) return;
      if (!Orbitka.firstFrameAt && Module['_orbitka_frames_drawn']() > 0) {
        Orbitka.firstFrameAt = performance.now();
        if (Module['onOrbitkaFirstFrame']) Module['onOrbitkaFirstFrame'](Orbitka.firstFrameAt);
      }
      if (Module['_orbitka_frames_left']() === 0) {
        if (Module['onOrbitkaHeld']) Module['onOrbitkaHeld']();
        return; // ?frames=N: the picture holds
      }
      window.requestAnimationFrame(Orbitka.tick);
    }
  },

  orbitka_webgl_create__deps: ['$Orbitka'],
  orbitka_webgl_create: function() {
    var canvas = Orbitka.canvas;
    var gl = canvas.getContext('webgl', {antialias: false, depth: true, alpha: false, preserveDrawingBuffer: false});
    if (!gl) return 0;
    function compile(type, source) {
      var shader = gl.createShader(type);
      gl.shaderSource(shader, source);
      gl.compileShader(shader);
      if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(shader));
      return shader;
    }
    var program = gl.createProgram();
    gl.attachShader(program, compile(gl.VERTEX_SHADER, Orbitka.vertexShader));
    gl.attachShader(program, compile(gl.FRAGMENT_SHADER, Orbitka.fragmentShader));
    gl.bindAttribLocation(program, 0, 'position');
    gl.bindAttribLocation(program, 1, 'normal');
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(program));
    gl.useProgram(program);
    var locations = {};
    Orbitka.uniformNames.forEach(function(name) { locations[name] = gl.getUniformLocation(program, name); });
    Orbitka.gl = gl;
    Orbitka.program = program;
    Orbitka.locations = locations;
    Orbitka.buffer = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, Orbitka.buffer);
    gl.enableVertexAttribArray(0);
    gl.enableVertexAttribArray(1);
    gl.vertexAttribPointer(0, 3, gl.FLOAT, false, 24, 0);
    gl.vertexAttribPointer(1, 3, gl.FLOAT, false, 24, 12);
    gl.depthFunc(gl.LESS);
    return 1;
  },

  orbitka_webgl_clear__deps: ['$Orbitka'],
  orbitka_webgl_clear: function(red, green, blue, alpha, colour, depth) {
    var gl = Orbitka.gl;
    gl.clearColor(red, green, blue, alpha);
    gl.clearDepth(1.0);
    gl.depthMask(true);
    gl.clear((colour ? gl.COLOR_BUFFER_BIT : 0) | (depth ? gl.DEPTH_BUFFER_BIT : 0));
  },

  orbitka_webgl_viewport__deps: ['$Orbitka'],
  orbitka_webgl_viewport: function(x, y, width, height) {
    Orbitka.gl.viewport(x, y, width, height);
  },

  orbitka_webgl_draw__deps: ['$Orbitka'],
  orbitka_webgl_draw: function(mode, vertices, count, uniforms) {
    var gl = Orbitka.gl;
    var at = Orbitka.locations;
    var u = uniforms >> 2;
    var f = HEAPF32;
    gl.uniformMatrix4fv(at.projection, false, f.subarray(u, u + 16));
    gl.uniformMatrix4fv(at.modelview, false, f.subarray(u + 16, u + 32));
    gl.uniformMatrix3fv(at.normalMatrix, false, f.subarray(u + 32, u + 41));
    gl.uniform4fv(at.lightPosition, f.subarray(u + 41, u + 45));
    gl.uniform4fv(at.lightAmbient, f.subarray(u + 45, u + 49));
    gl.uniform4fv(at.lightDiffuse, f.subarray(u + 49, u + 53));
    gl.uniform4fv(at.lightSpecular, f.subarray(u + 53, u + 57));
    gl.uniform4fv(at.materialAmbient, f.subarray(u + 57, u + 61));
    gl.uniform4fv(at.materialDiffuse, f.subarray(u + 61, u + 65));
    gl.uniform4fv(at.materialSpecular, f.subarray(u + 65, u + 69));
    gl.uniform1f(at.shininess, f[u + 69]);
    gl.uniform4fv(at.sceneAmbient, f.subarray(u + 70, u + 74));
    gl.uniform1f(at.lit, f[u + 74]);
    if (f[u + 75] > 0.5) gl.enable(gl.DEPTH_TEST); else gl.disable(gl.DEPTH_TEST);
    var v = vertices >> 2;
    gl.bufferData(gl.ARRAY_BUFFER, f.subarray(v, v + count * 6), gl.STREAM_DRAW);
    gl.drawArrays(mode, 0, count);
  },

  orbitka_page_window__deps: ['$Orbitka'],
  orbitka_page_window: function(title, width, height) {
    document.title = UTF8ToString(title);
    var canvas = Module['canvas'];
    Orbitka.canvas = canvas;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    var size = Orbitka.pixelSize();
    canvas.width = size[0];
    canvas.height = size[1];
  },

  orbitka_page_menu_entry__deps: ['$Orbitka'],
  orbitka_page_menu_entry: function(label, value) {
    if (!Orbitka.menu) {
      var menu = document.createElement('div');
      menu.id = 'orbitka-menu';
      menu.setAttribute('role', 'menu');
      menu.setAttribute('aria-label', 'Orbitka');
      menu.hidden = true;
      document.body.appendChild(menu);
      Orbitka.menu = menu;
    }
    var entry = document.createElement('div');
    entry.setAttribute('role', 'menuitem');
    entry.tabIndex = -1;
    entry.dataset.value = String(value);
    entry.textContent = UTF8ToString(label);
    Orbitka.menu.appendChild(entry);
    Orbitka.entries.push(entry);
  },

  orbitka_page_attach_menu__deps: ['$Orbitka'],
  orbitka_page_attach_menu: function() {
    var canvas = Orbitka.canvas;
    var menu = Orbitka.menu;
    // The browser's own menu never shows over the canvas or the menu.
    canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    menu.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    // As GLUT's menus: open on the right button's press, choose on a release
    // over an entry (a click, or pressing, dragging and releasing).
    canvas.addEventListener('mousedown', function(event) {
      if (event.button !== 2 || Orbitka.ended) return;
      event.preventDefault();
      Orbitka.openMenu(event.clientX, event.clientY);
    });
    menu.addEventListener('mouseup', function(event) {
      var entry = event.target.closest('[role="menuitem"]');
      if (entry) Orbitka.choose(entry);
    });
    menu.addEventListener('mouseover', function(event) {
      var entry = event.target.closest('[role="menuitem"]');
      if (entry) entry.focus();
    });
    // Any other press outside the menu closes it without a choice.
    document.addEventListener('mousedown', function(event) {
      var reopening = event.target === canvas && event.button === 2;
      if (Orbitka.menuOpen() && !menu.contains(event.target) && !reopening) Orbitka.closeMenu();
    });
  },

  orbitka_page_run__deps: ['$Orbitka'],
  orbitka_page_run: function() {
    var canvas = Orbitka.canvas;
    canvas.tabIndex = 0;
    canvas.focus();
    canvas.addEventListener('mousemove', function(event) {
      var rect = canvas.getBoundingClientRect();
      Orbitka.pointer = [Math.round(event.clientX - rect.left), Math.round(event.clientY - rect.top)];
    });
    document.addEventListener('keydown', Orbitka.onKey);
    window.addEventListener('resize', Orbitka.resize);
    var limit = Module['orbitkaFrames'];
    if (typeof limit === 'number' && limit >= 0) Module['_orbitka_frame_limit'](limit);
    Orbitka.resize();
    window.requestAnimationFrame(Orbitka.tick);
  }
});
