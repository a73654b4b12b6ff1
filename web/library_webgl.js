// The renderer of Orbitka's GL subset (gl_webgl.cpp) over WebGL: OpenGL's
// fixed-function lighting in a shader, one buffer per constant solid, and
// everything rebuilt when the browser gives back a lost context, and the
// picture that holds kept to be shown again in it.

mergeInto(LibraryManager.library, {
  $OrbitkaGL: {
    gl: null,
    program: null,
    locations: null,
    buffers: [],   // by the solid's number in gl_webgl.cpp
    stream: null,  // for what is drawn once
    viewport: [0, 0, 0, 0],
    kept: null,    // the picture that holds: {width, height, pixels}, bottom row first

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
      // Not normalised, as GL leaves it with GL_NORMALIZE off: the solids
      // carry unit normals and the model-view never scales.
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

    // The kept picture, drawn texel for texel over the whole buffer.
    pictureVertexShader: [
      'attribute vec2 corner;',
      'varying vec2 at;',
      'void main() { at = corner * 0.5 + 0.5; gl_Position = vec4(corner, 0.0, 1.0); }'].join('\n'),
    pictureFragmentShader: [
      '#ifdef GL_FRAGMENT_PRECISION_HIGH',
      'precision highp float;', // a texel's centre, exactly, across 2000 pixels and more
      '#else',
      'precision mediump float;',
      '#endif',
      'uniform sampler2D picture;',
      'varying vec2 at;',
      'void main() { gl_FragColor = texture2D(picture, at); }'].join('\n'),

    link: function(gl, vertexSource, fragmentSource, attributes) {
      function compile(type, source) {
        var shader = gl.createShader(type);
        gl.shaderSource(shader, source);
        gl.compileShader(shader);
        if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(shader));
        return shader;
      }
      var program = gl.createProgram();
      gl.attachShader(program, compile(gl.VERTEX_SHADER, vertexSource));
      gl.attachShader(program, compile(gl.FRAGMENT_SHADER, fragmentSource));
      attributes.forEach(function(name, location) { gl.bindAttribLocation(program, location, name); });
      gl.linkProgram(program);
      if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(program));
      return program;
    },

    // The program, the attributes and the state that outlive one draw; at
    // the start, and again in a context given back after a loss.
    setUp: function(gl) {
      var program = OrbitkaGL.link(gl, OrbitkaGL.vertexShader, OrbitkaGL.fragmentShader, ['position', 'normal']);
      gl.useProgram(program);
      OrbitkaGL.program = program;
      var locations = {};
      OrbitkaGL.uniformNames.forEach(function(name) { locations[name] = gl.getUniformLocation(program, name); });
      OrbitkaGL.gl = gl;
      OrbitkaGL.locations = locations;
      OrbitkaGL.buffers = [];
      OrbitkaGL.stream = gl.createBuffer();
      gl.enableVertexAttribArray(0);
      gl.enableVertexAttribArray(1);
      gl.depthFunc(gl.LESS);
      var v = OrbitkaGL.viewport;
      gl.viewport(v[0], v[1], v[2], v[3]);
    },

    // The drawing buffer as the last frame left it. Only in the task that
    // drew it: once the browser has shown the buffer, it reads back blank.
    readPicture: function() {
      var gl = OrbitkaGL.gl;
      var width = gl.drawingBufferWidth, height = gl.drawingBufferHeight;
      var pixels = new Uint8Array(width * height * 4);
      gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      return {width: width, height: height, pixels: pixels};
    },

    // The kept picture in a context given back after a loss, where the
    // program draws no frame to replace it; then the scene's own program and
    // state again, as its next frame expects them.
    showKeptPicture: function() {
      var gl = OrbitkaGL.gl, kept = OrbitkaGL.kept;
      if (!kept) return;
      var program = OrbitkaGL.link(gl, OrbitkaGL.pictureVertexShader, OrbitkaGL.pictureFragmentShader, ['corner']);
      var texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, kept.width, kept.height, 0, gl.RGBA, gl.UNSIGNED_BYTE, kept.pixels);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      var corners = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, corners);
      gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
      gl.useProgram(program);
      gl.disableVertexAttribArray(1);
      gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
      gl.disable(gl.DEPTH_TEST);
      gl.viewport(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight);
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);

      gl.useProgram(OrbitkaGL.program);
      gl.enableVertexAttribArray(1);
      var v = OrbitkaGL.viewport;
      gl.viewport(v[0], v[1], v[2], v[3]);
      gl.deleteProgram(program);
      gl.deleteTexture(texture);
      gl.deleteBuffer(corners);
    },

    // Position and normal, interleaved, from the buffer bound now.
    bindVertices: function(gl, buffer) {
      gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
      gl.vertexAttribPointer(0, 3, gl.FLOAT, false, 24, 0);
      gl.vertexAttribPointer(1, 3, gl.FLOAT, false, 24, 12);
    }
  },

  orbitka_webgl_create__deps: ['$OrbitkaGL'],
  orbitka_webgl_create: function() {
    var gl = Module['canvas'].getContext('webgl', {antialias: false, depth: true, alpha: false, preserveDrawingBuffer: false});
    if (!gl) {
      if (Module['onOrbitkaNoWebGL']) Module['onOrbitkaNoWebGL']();
      return 0;
    }
    OrbitkaGL.setUp(gl);
    return 1;
  },

  orbitka_webgl_clear__deps: ['$OrbitkaGL'],
  orbitka_webgl_clear: function(red, green, blue, alpha, colour, depth) {
    var gl = OrbitkaGL.gl;
    gl.clearColor(red, green, blue, alpha);
    gl.clearDepth(1.0);
    gl.depthMask(true);
    gl.clear((colour ? gl.COLOR_BUFFER_BIT : 0) | (depth ? gl.DEPTH_BUFFER_BIT : 0));
  },

  orbitka_webgl_viewport__deps: ['$OrbitkaGL'],
  orbitka_webgl_viewport: function(x, y, width, height) {
    OrbitkaGL.viewport = [x, y, width, height];
    OrbitkaGL.gl.viewport(x, y, width, height);
  },

  // solid >= 0: constant vertices, uploaded on their first draw in this
  // context; solid < 0: vertices drawn once, through the stream buffer.
  orbitka_webgl_draw__deps: ['$OrbitkaGL'],
  orbitka_webgl_draw: function(mode, vertices, count, solid, uniforms) {
    var gl = OrbitkaGL.gl;
    var at = OrbitkaGL.locations;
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
    if (solid < 0) {
      OrbitkaGL.bindVertices(gl, OrbitkaGL.stream);
      gl.bufferData(gl.ARRAY_BUFFER, f.subarray(v, v + count * 6), gl.STREAM_DRAW);
    } else if (OrbitkaGL.buffers[solid]) {
      OrbitkaGL.bindVertices(gl, OrbitkaGL.buffers[solid]);
    } else {
      OrbitkaGL.buffers[solid] = gl.createBuffer();
      OrbitkaGL.bindVertices(gl, OrbitkaGL.buffers[solid]);
      gl.bufferData(gl.ARRAY_BUFFER, f.subarray(v, v + count * 6), gl.STATIC_DRAW);
    }
    gl.drawArrays(mode, 0, count);
  }
});
