// Ahead of Emscripten's loader in orbitka.js (--pre-js). The WebAssembly is
// inside orbitka.js as a data: URL (SINGLE_FILE), which the loader would
// first fetch: a Content Security Policy that keeps data: out of
// connect-src refuses that, and reports it. Decoded here, it is compiled
// with no fetch at all.
/* eslint-env browser */
/* global Module, tryParseAsDataURI, wasmBinaryFile, err, abort */
Module['instantiateWasm'] = function(imports, receive) {
  WebAssembly.instantiate(tryParseAsDataURI(wasmBinaryFile), imports).then(function(result) {
    receive(result.instance, result.module);
  }, function(reason) {
    err('failed to prepare the WebAssembly: ' + reason);
    abort(reason);
  });
  return {}; // the exports come through receive
};
