// Firefox for the page's checks, over WebDriver BiDi with puppeteer-core:
// reads one JSON command a line on stdin and answers each with one JSON line
// on stdout, {"value": ...} or {"error": "..."}.
//
//   node bridge.mjs MODULES_DIR FIREFOX WIDTH HEIGHT [PORT]
//
// Commands: goto {url}; eval {script, args} (a function body, as WebDriver
// runs it); screenshot {selector} (a PNG, base64); mouse {action: move, down
// or up, x, y, button}; key {keys: [names], held: [modifier names]};
// errors (the console's errors and the page's uncaught exceptions); close.

import path from 'node:path';
import readline from 'node:readline';
import {pathToFileURL} from 'node:url';

// In a function: the Debian eslint that lints this file reads no await outside one.
async function main() {
  // port: Firefox's remote debugging port, 0 or none for a free one.
  const [modules, firefox, width, height, port] = process.argv.slice(2);
  const puppeteer = (await import(pathToFileURL(path.join(modules, 'puppeteer-core', 'lib', 'esm', 'puppeteer',
                                                           'puppeteer-core.js')).href)).default;

  // Headless Firefox has WebGL only through EGL, and only when told to.
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: firefox, headless: true,
    extraPrefsFirefox: {'webgl.force-enabled': true},
    env: {...process.env, MOZ_WEBGL_FORCE_EGL: '1'},
    defaultViewport: {width: Number(width), height: Number(height)},
    ...(Number(port) ? {args: [`--remote-debugging-port=${Number(port)}`]} : {}),
  });
  const page = await browser.newPage();
  const errors = [];
  page.on('console', message => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', error => errors.push(String(error)));

  const commands = {
    goto: ({url}) => page.goto(url, {waitUntil: 'load'}).then(() => null),
    eval: ({script, args}) => page.evaluate((body, values) => new Function(body).apply(null, values), script, args || []),
    screenshot: async ({selector}) => (await page.$(selector)).screenshot({encoding: 'base64'}),
    mouse: async ({action, x, y, button}) => {
      if (action === 'move') await page.mouse.move(x, y);
      else if (action === 'down') await page.mouse.down({button});
      else await page.mouse.up({button});
      return null;
    },
    key: async ({keys, held}) => {
      for (const key of held || []) await page.keyboard.down(key);
      for (const key of keys) await page.keyboard.press(key);
      for (const key of (held || []).reverse()) await page.keyboard.up(key);
      return null;
    },
    errors: () => errors.slice(),
    close: async () => { await browser.close(); process.exit(0); },
  };

  const lines = readline.createInterface({input: process.stdin});
  for await (const line of lines) {
    const command = JSON.parse(line);
    let answer;
    try {
      const value = await commands[command.op](command);
      answer = {value: value === undefined ? null : value};
    } catch (error) {
      answer = {error: String(error && error.stack || error)};
    }
    process.stdout.write(JSON.stringify(answer) + '\n');
  }
  await browser.close();
}

main().catch(error => {
  process.stderr.write(`bridge.mjs: ${error && error.stack || error}\n`);
  process.exit(1);
});
