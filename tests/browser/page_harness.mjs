// The browser build's page in a real browser: Chromium headless, driven by Playwright's driver,
// typed at with real key events; the screen read from the page's terminal (xterm.js), the exit
// code from the page. The native program through pipes is the reference.
//
// The build passes, through the environment: UMOVA_PAGE (the page's folder), UMOVA_BIN (the
// native program) and UMOVA_CHROMIUM (the browser; otherwise `chromium` on the PATH).
import { execFile, execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { chromium } from 'playwright-core';

export const PAGE_DIR = process.env.UMOVA_PAGE;
export const NATIVE_PROGRAM = process.env.UMOVA_BIN;

function chromiumPath() {
  if (process.env.UMOVA_CHROMIUM) return process.env.UMOVA_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'],
                      { encoding: 'utf8' }).trim();
}

// Chromium as a test needs it: no first-run questions, nothing it would fetch on its own, and
// its sandbox on except for root, for whom it will not start with one.
export async function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    chromiumSandbox: process.getuid?.() !== 0,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

// The page's folder served on a port of the loopback address, as any static web server would.
export async function servePage() {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                  '.txt': 'text/plain' };
  const server = createServer(async (request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.replace(/^\/$/, '/index.html');
    if (name.includes('..')) {
      response.writeHead(400).end();
      return;
    }
    try {
      const body = await readFile(join(PAGE_DIR, name));
      response.writeHead(200, { 'Content-Type': types[extname(name)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

export function pageUrl(search = '') {
  return pathToFileURL(join(PAGE_DIR, 'index.html')).href + search;
}

// A new tab on the page, its errors kept for the test to look at.
export async function openPage(browser, url = pageUrl()) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') page.errors.push(message.text());
  });
  await page.goto(url);
  await waitForRow(page, 0, 'vvedit x');
  return page;
}

// The screen's rows as the terminal shows them (trailing blanks dropped: a blank written and a
// cell never written look alike), its cursor, and
// what the page says of the run.
export async function screen(page) {
  return page.evaluate(() => {
    const terminal = window.umovaPage.terminal;
    const buffer = terminal.buffer.active;
    const rows = [];
    for (let row = 0; row < terminal.rows; ++row) {
      rows.push(buffer.getLine(buffer.viewportY + row).translateToString(true).replace(/ +$/, ''));
    }
    return {
      rows,
      columns: terminal.cols,
      cursor: { row: buffer.cursorY, column: buffer.cursorX },
      exitCode: document.getElementById('exit-code').value,
      report: document.getElementById('report').value,
      status: document.getElementById('status').textContent,
    };
  });
}

export async function waitForRow(page, row, text) {
  await page.waitForFunction(([r, t]) => {
    const buffer = window.umovaPage.terminal.buffer.active;
    const line = buffer.getLine(buffer.viewportY + r);
    return line !== undefined && line.translateToString(true).replace(/ +$/, '') === t;
  }, [row, text], { timeout: 10000 });
}

// Until the run has ended and the page shows its end: its exit code as the page shows it.
export async function waitForEnd(page) {
  await page.waitForFunction(() => {
    const run = window.umovaPage.run;
    return run !== null && run.endShown;
  }, null, { timeout: 10000 });
  return (await screen(page)).exitCode;
}

// Types a text key by key, each a real key press.
export async function typeText(page, text) {
  for (const character of text) await page.keyboard.press(character === ' ' ? 'Space' : character);
}

export async function typeLine(page, text) {
  await typeText(page, text);
  await page.keyboard.press('Enter');
}

// Until the run has ended or row `row` begins with `prefix`; whether the run has ended.
async function waitForRowOrEnd(page, row, prefix) {
  const handle = await page.waitForFunction(([r, p]) => {
    const run = window.umovaPage.run;
    const buffer = window.umovaPage.terminal.buffer.active;
    const line = buffer.getLine(buffer.viewportY + r);
    if (run.ended) return 'ended';
    return line !== undefined && line.translateToString(true).startsWith(p) ? 'row' : false;
  }, [row, prefix], { timeout: 10000 });
  return (await handle.jsonValue()) === 'ended';
}

// A whole dialogue: x, y, and the final Enter once the result is there, each step only while
// the run goes on (a number that is not valid ends it). The screen and exit code as it ended.
export async function runDialogue(page, x, y) {
  await typeLine(page, x);
  if (!(await waitForRowOrEnd(page, 2, 'vvdit y'))) {
    await typeLine(page, y);
    if (!(await waitForRowOrEnd(page, 5, 'q='))) await page.keyboard.press('Enter');
  }
  await waitForEnd(page);
  return screen(page);
}

// A new run on the same page, by the key the page offers for it.
export async function newRun(page, start = () => page.keyboard.press('Enter')) {
  const before = await page.evaluate(() => window.umovaPage.run.number);
  await start();
  await page.waitForFunction((b) => window.umovaPage.run.number > b, before);
  await waitForRow(page, 0, 'vvedit x');
}

// The native program through pipes with these keys: its screen's bytes as lines (CR LF
// dropped) and its exit code.
export function runNative(input) {
  return new Promise((resolve, reject) => {
    const child = execFile(NATIVE_PROGRAM, [], { encoding: 'latin1' }, (error, stdout) => {
      if (error && typeof error.code !== 'number') {
        reject(error);
        return;
      }
      resolve({ lines: stdout.split('\r\n'), exitCode: error ? error.code : 0 });
    });
    child.stdin.end(input, 'latin1');
  });
}

// Runs `work` on each item, at most `width` at a time.
export async function eachAtMost(width, items, work) {
  let next = 0;
  const worker = async () => {
    while (next < items.length) {
      const index = next++;
      await work(items[index], index);
    }
  };
  await Promise.all(Array.from({ length: Math.min(width, items.length) }, worker));
}
