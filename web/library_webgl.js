// The renderer of Orbitka's GL subset (gl_webgl.cpp) over WebGL: OpenGL's
// fixed-function lighting in a shader, one buffer per constant solid, and
// everything rebuilt when the browser gives back a lost context.

mergeInto(LibraryManager.library, {
  $OrbitkaGL: {
    gl: null,
    locations: null,
    buffers: [],   // by the solid's number in gl_webgl.cpp
    stream: null,  // for what is drawn once
    viewport: [0, 0, 0, 0],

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

    // The program, the attributes and the state that outlive one draw; at
    // the start, and again in a context given back after a loss.
    setUp: function(gl) {
      function compile(type, source) {
        var shader = gl.createShader(type);
        gl.shaderSource(shader, source);
        gl.compileShader(shader);
        if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(shader));
        return shader;
      }
      var program = gl.createProgram();
      gl.attachShader(program, compile(gl.VERTEX_SHADER, OrbitkaGL.vertexShader));
      gl.attachShader(program, compile(gl.FRAGMENT_SHADER, OrbitkaGL.fragmentShader));
      gl.bindAttribLocation(program, 0, 'position');
      gl.bindAttribLocation(program, 1, 'normal');
      gl.linkProgram(program);
      if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(program));
      gl.useProgram(program);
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
    if (!gl) return 0;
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
