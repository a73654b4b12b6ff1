// The rasteriser of the browser's OpenGL 1.1 (gl_webgl.cpp) over WebGL:
// the vertices come lit and projected; here the fragment stage, the
// fragment state applied where it changed, the textures uploaded once each
// version, and everything rebuilt when the browser gives back a lost
// context, and the picture that holds kept to be shown again in it.

mergeInto(LibraryManager.library, {
  $OrbitkaGL: {
    gl: null,
    program: null,
    locations: null,
    stream: null,  // the buffer every draw's vertices go through
    indices: null, // and their indices, for a draw by index
    viewport: [0, 0, 0, 0],
    kept: null,    // the picture that holds: {width, height, pixels}, bottom row first

    // What is left of the pipeline once gl_webgl.cpp has run the vertex
    // stage: the clip position and the colours come per vertex; the fragment
    // stage is OpenGL 1.1's: the colour of the face's side (two-sided
    // lighting), texturing by glTexEnv's table for the texture's base
    // format, fog by the interpolated factor, then the alpha test.
    vertexShader: [
      'precision highp float;',
      'attribute vec4 clip;',
      'attribute vec4 front;',
      'attribute vec4 back;',
      'attribute vec4 texture;',
      'attribute float fog;',
      'uniform float pointSize;',
      'varying vec4 frontColour, backColour, texCoord;',
      'varying float fogFactor;',
      'void main() {',
      '  gl_Position = clip;',
      '  gl_PointSize = pointSize;',
      '  frontColour = front; backColour = back; texCoord = texture; fogFactor = fog;',
      '}'].join('\n'),
    fragmentShader: [
      '#ifdef GL_FRAGMENT_PRECISION_HIGH',
      'precision highp float;',
      '#else',
      'precision mediump float;',
      '#endif',
      'varying vec4 frontColour, backColour, texCoord;',
      'varying float fogFactor;',
      'uniform bool twoSided, textured, fogOn, alphaTest;',
      'uniform int envMode, format, alphaFunc;',
      'uniform vec4 envColour;',
      'uniform vec3 fogColour;',
      'uniform float alphaRef;',
      'uniform sampler2D sampler;',
      'void main() {',
      '  vec4 c = twoSided && !gl_FrontFacing ? backColour : frontColour;',
      '  if (textured) {',
      '    vec4 t = texture2DProj(sampler, vec3(texCoord.xy, texCoord.w));',
      // ALPHA 0x1906, RGB 0x1907, RGBA 0x1908, LUMINANCE 0x1909, LUMINANCE_ALPHA 0x190A, INTENSITY 0x8049
      '    bool colours = format != 0x1906;',
      '    bool alphas = format == 0x1906 || format == 0x1908 || format == 0x190A || format == 0x8049;',
      '    bool intensity = format == 0x8049;',
      '    if (intensity) t.a = t.r;',
      '    if (envMode == 0x1E01) {',         // REPLACE
      '      if (colours) c.rgb = t.rgb;',
      '      if (alphas) c.a = t.a;',
      '    } else if (envMode == 0x2101) {',  // DECAL: RGB and RGBA only
      '      if (format == 0x1907) c.rgb = t.rgb;',
      '      if (format == 0x1908) c.rgb = mix(c.rgb, t.rgb, t.a);',
      '    } else if (envMode == 0x0BE2) {',  // BLEND
      '      if (colours) c.rgb = mix(c.rgb, envColour.rgb, t.rgb);',
      '      if (intensity) c.a = mix(c.a, envColour.a, t.a); else if (alphas) c.a *= t.a;',
      '    } else if (envMode == 0x0104) {',  // ADD
      '      if (colours) c.rgb = min(c.rgb + t.rgb, 1.0);',
      '      if (intensity) c.a = min(c.a + t.a, 1.0); else if (alphas) c.a *= t.a;',
      '    } else {',                         // MODULATE
      '      if (colours) c.rgb *= t.rgb;',
      '      if (alphas) c.a *= t.a;',
      '    }',
      '  }',
      '  if (fogOn) c.rgb = mix(fogColour, c.rgb, clamp(fogFactor, 0.0, 1.0));',
      '  if (alphaTest) {',
      '    bool pass = alphaFunc == 0x207 || (alphaFunc == 0x201 && c.a < alphaRef) || (alphaFunc == 0x202 && c.a == alphaRef)',
      '      || (alphaFunc == 0x203 && c.a <= alphaRef) || (alphaFunc == 0x204 && c.a > alphaRef)',
      '      || (alphaFunc == 0x205 && c.a != alphaRef) || (alphaFunc == 0x206 && c.a >= alphaRef);',
      '    if (!pass) discard;',
      '  }',
      '  gl_FragColor = c;',
      '}'].join('\n'),
    attributes: ['clip', 'front', 'back', 'texture', 'fog'],
    uniformNames: ['pointSize', 'twoSided', 'textured', 'fogOn', 'alphaTest', 'envMode', 'format', 'alphaFunc', 'envColour',
                   'fogColour', 'alphaRef', 'sampler'],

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
    // the start, and again in a context given back after a loss, where the
    // textures are uploaded again from gl_webgl.cpp's copies as they are used.
    setUp: function(gl) {
      var program = OrbitkaGL.link(gl, OrbitkaGL.vertexShader, OrbitkaGL.fragmentShader, OrbitkaGL.attributes);
      gl.useProgram(program);
      OrbitkaGL.program = program;
      var locations = {};
      OrbitkaGL.uniformNames.forEach(function(name) { locations[name] = gl.getUniformLocation(program, name); });
      OrbitkaGL.gl = gl;
      OrbitkaGL.locations = locations;
      OrbitkaGL.textures = {};
      OrbitkaGL.stream = gl.createBuffer();
      OrbitkaGL.indices = gl.createBuffer();
      OrbitkaGL.enableAttributes(gl);
      OrbitkaGL.applied = new Float32Array(OrbitkaGL.fields).fill(NaN);
      var v = OrbitkaGL.viewport;
      gl.viewport(v[0], v[1], v[2], v[3]);
    },

    enableAttributes: function(gl) {
      for (var i = 0; i < OrbitkaGL.attributes.length; ++i) gl.enableVertexAttribArray(i);
    },

    textures: {},   // by GL's name: {texture, version}
    fields: 38,     // gl_webgl.cpp's RasterField
    applied: null,  // the fields as the context has them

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
    // program draws no frame to replace it; then the program's own GL and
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
      for (var i = 1; i < OrbitkaGL.attributes.length; ++i) gl.disableVertexAttribArray(i);
      gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
      [gl.DEPTH_TEST, gl.BLEND, gl.CULL_FACE, gl.SCISSOR_TEST, gl.POLYGON_OFFSET_FILL].forEach(function(cap) { gl.disable(cap); });
      gl.colorMask(true, true, true, true);
      gl.viewport(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight);
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);

      gl.useProgram(OrbitkaGL.program);
      OrbitkaGL.enableAttributes(gl);
      OrbitkaGL.applied.fill(NaN);
      var v = OrbitkaGL.viewport;
      gl.viewport(v[0], v[1], v[2], v[3]);
      gl.deleteProgram(program);
      gl.deleteTexture(texture);
      gl.deleteBuffer(corners);
    },

    // gl_webgl.cpp's fragment state (f, from index u of HEAPF32) into the
    // context, each group where it changed since it was last applied.
    apply: function(f, u) {
      var gl = OrbitkaGL.gl, applied = OrbitkaGL.applied, at = OrbitkaGL.locations;
      function changed(first, count) {
        var any = false;
        for (var i = first; i < first + count; ++i) {
          if (applied[i] !== f[u + i]) { applied[i] = f[u + i]; any = true; }
        }
        return any;
      }
      function cap(name, on) { if (on) gl.enable(name); else gl.disable(name); }
      if (changed(0, 1)) cap(gl.DEPTH_TEST, f[u]);
      if (changed(1, 1)) gl.depthFunc(f[u + 1]);
      if (changed(2, 1)) gl.depthMask(f[u + 2] !== 0);
      if (changed(3, 1)) cap(gl.BLEND, f[u + 3]);
      if (changed(4, 2)) gl.blendFunc(f[u + 4], f[u + 5]);
      if (changed(6, 1)) cap(gl.CULL_FACE, f[u + 6]);
      if (changed(7, 1)) gl.cullFace(f[u + 7]);
      if (changed(8, 1)) gl.frontFace(f[u + 8]);
      if (changed(9, 1)) gl.uniform1i(at.alphaTest, f[u + 9]);
      if (changed(10, 1)) gl.uniform1i(at.alphaFunc, f[u + 10]);
      if (changed(11, 1)) gl.uniform1f(at.alphaRef, f[u + 11]);
      if (changed(12, 1)) gl.uniform1i(at.fogOn, f[u + 12]);
      if (changed(13, 3)) gl.uniform3f(at.fogColour, f[u + 13], f[u + 14], f[u + 15]);
      if (changed(16, 1)) gl.uniform1i(at.textured, f[u + 16]);
      if (changed(17, 1)) gl.uniform1i(at.envMode, f[u + 17]);
      if (changed(18, 1)) gl.uniform1i(at.format, f[u + 18]);
      if (changed(19, 4)) gl.uniform4f(at.envColour, f[u + 19], f[u + 20], f[u + 21], f[u + 22]);
      if (changed(23, 1)) gl.uniform1f(at.pointSize, f[u + 23]);
      if (changed(24, 1)) gl.lineWidth(f[u + 24]); // WebGL's range: often 1 alone
      if (changed(25, 1)) { var m = f[u + 25]; gl.colorMask((m & 1) !== 0, (m & 2) !== 0, (m & 4) !== 0, (m & 8) !== 0); }
      if (changed(26, 1)) cap(gl.SCISSOR_TEST, f[u + 26]);
      if (changed(27, 4)) gl.scissor(f[u + 27], f[u + 28], f[u + 29], f[u + 30]);
      if (changed(31, 1)) cap(gl.POLYGON_OFFSET_FILL, f[u + 31]);
      if (changed(32, 2)) gl.polygonOffset(f[u + 32], f[u + 33]);
      if (changed(34, 1)) gl.uniform1i(at.twoSided, f[u + 34]);
      if (changed(35, 2)) gl.depthRange(f[u + 35], f[u + 36]);
      if (changed(37, 1)) cap(gl.DITHER, f[u + 37]);
    },

    // A draw's state, texture and vertices into the context.
    prepare: function(vertices, count, state, texture) {
      var gl = OrbitkaGL.gl;
      OrbitkaGL.apply(HEAPF32, state >> 2);
      if (texture) {
        OrbitkaGL.bindTexture(texture >> 2);
        gl.uniform1i(OrbitkaGL.locations.sampler, 0);
      }
      var v = vertices >> 2;
      gl.bindBuffer(gl.ARRAY_BUFFER, OrbitkaGL.stream);
      gl.bufferData(gl.ARRAY_BUFFER, HEAPF32.subarray(v, v + count * 17), gl.STREAM_DRAW);
      gl.vertexAttribPointer(0, 4, gl.FLOAT, false, 68, 0);
      gl.vertexAttribPointer(1, 4, gl.FLOAT, false, 68, 16);
      gl.vertexAttribPointer(2, 4, gl.FLOAT, false, 68, 32);
      gl.vertexAttribPointer(3, 4, gl.FLOAT, false, 68, 48);
      gl.vertexAttribPointer(4, 1, gl.FLOAT, false, 68, 64);
    },

    // The bound texture (gl_webgl.cpp's record at index r of HEAP32: name,
    // version, width, height, base format, texels, filters, wraps), uploaded
    // again only for a new version. Smaller levels are WebGL's own, where the
    // size allows them; a size not a power of two is clamped and unfiltered
    // by levels, as WebGL requires.
    bindTexture: function(r) {
      var gl = OrbitkaGL.gl, i = HEAP32;
      var name = i[r], version = i[r + 1], width = i[r + 2], height = i[r + 3], format = i[r + 4], texels = i[r + 5];
      var kept = OrbitkaGL.textures[name];
      if (kept && kept.version === version) {
        gl.bindTexture(gl.TEXTURE_2D, kept.texture);
        return;
      }
      if (!kept) kept = OrbitkaGL.textures[name] = {texture: gl.createTexture(), version: 0};
      kept.version = version;
      gl.bindTexture(gl.TEXTURE_2D, kept.texture);
      var webglFormat = format === 0x8049 ? gl.LUMINANCE : format;
      var size = {0x1906: 1, 0x1909: 1, 0x8049: 1, 0x190A: 2, 0x1907: 3}[format] || 4;
      gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
      gl.texImage2D(gl.TEXTURE_2D, 0, webglFormat, width, height, 0, webglFormat, gl.UNSIGNED_BYTE,
                    HEAPU8.subarray(texels, texels + width * height * size));
      var powerOfTwo = (width & (width - 1)) === 0 && (height & (height - 1)) === 0;
      var minFilter = i[r + 6], mipmapped = minFilter !== gl.NEAREST && minFilter !== gl.LINEAR;
      if (mipmapped && powerOfTwo) gl.generateMipmap(gl.TEXTURE_2D);
      if (mipmapped && !powerOfTwo) minFilter = gl.LINEAR;
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, minFilter);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, i[r + 7]);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, powerOfTwo ? i[r + 8] : gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, powerOfTwo ? i[r + 9] : gl.CLAMP_TO_EDGE);
    }
  },

  orbitka_webgl_create__deps: ['$OrbitkaGL'],
  orbitka_webgl_create: function() {
    var gl = Module['canvas'].getContext('webgl', {antialias: false, depth: true, alpha: false, preserveDrawingBuffer: false});
    if (!gl) {
      if (Module['onOrbitkaNoWebGL']) Module['onOrbitkaNoWebGL']();
      return 0;
    }
    // GL's first viewport is the whole window, as the context first sees it.
    if (!OrbitkaGL.viewport[2] && !OrbitkaGL.viewport[3]) OrbitkaGL.viewport = [0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight];
    OrbitkaGL.setUp(gl);
    return 1;
  },

  // The viewport the program has before its first glViewport.
  orbitka_webgl_first_viewport__deps: ['$OrbitkaGL'],
  orbitka_webgl_first_viewport: function(size) {
    HEAP32[size >> 2] = OrbitkaGL.viewport[2];
    HEAP32[(size >> 2) + 1] = OrbitkaGL.viewport[3];
  },

  // Cleared within the scissor box and the masks, as GL clears.
  orbitka_webgl_clear__deps: ['$OrbitkaGL'],
  orbitka_webgl_clear: function(red, green, blue, alpha, depth, colour, depthBit, state) {
    var gl = OrbitkaGL.gl;
    OrbitkaGL.apply(HEAPF32, state >> 2);
    gl.clearColor(red, green, blue, alpha);
    gl.clearDepth(depth);
    gl.clear((colour ? gl.COLOR_BUFFER_BIT : 0) | (depthBit ? gl.DEPTH_BUFFER_BIT : 0));
  },

  orbitka_webgl_viewport__deps: ['$OrbitkaGL'],
  orbitka_webgl_viewport: function(x, y, width, height) {
    OrbitkaGL.viewport = [x, y, width, height];
    OrbitkaGL.gl.viewport(x, y, width, height);
  },

  // count vertices of 17 floats (clip position, front and back colours,
  // texture coordinates, fog factor) drawn as WebGL's mode.
  orbitka_webgl_draw__deps: ['$OrbitkaGL'],
  orbitka_webgl_draw: function(mode, vertices, count, state, texture) {
    OrbitkaGL.prepare(vertices, count, state, texture);
    OrbitkaGL.gl.drawArrays(mode, 0, count);
  },

  // The same, drawn by indexCount 16-bit indices into the vertices.
  orbitka_webgl_draw_indexed__deps: ['$OrbitkaGL'],
  orbitka_webgl_draw_indexed: function(mode, vertices, count, indices, indexCount, state, texture) {
    var gl = OrbitkaGL.gl;
    OrbitkaGL.prepare(vertices, count, state, texture);
    gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, OrbitkaGL.indices);
    gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, HEAPU16.subarray(indices >> 1, (indices >> 1) + indexCount), gl.STREAM_DRAW);
    gl.drawElements(mode, indexCount, gl.UNSIGNED_SHORT, 0);
  },

  // RGBA bytes, bottom row first, as glReadPixels gives them.
  orbitka_webgl_read__deps: ['$OrbitkaGL'],
  orbitka_webgl_read: function(x, y, width, height, rgba) {
    var gl = OrbitkaGL.gl;
    gl.readPixels(x, y, width, height, gl.RGBA, gl.UNSIGNED_BYTE, HEAPU8.subarray(rgba, rgba + width * height * 4));
  }
});
