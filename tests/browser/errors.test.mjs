// Run-time errors in the page: the report line at the cursor as on the PC's screen and on the
// page, and the error's number as the exit code.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { PAGE_DIR, launchBrowser, newRun, openPage, runDialogue, runNative } from './page_harness.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

const REPORT = /^Runtime error (\d{3}) at ([0-9A-F]{4}):([0-9A-F]{4})\.$/;

// The place a report gives, as one number: an offset in the program's WebAssembly module.
function placeOf(report) {
  const [, , segment, offset] = report.match(REPORT);
  return parseInt(segment, 16) * 0x10000 + parseInt(offset, 16);
}

const CASES = [
  { name: 'a typed x that is not a number: 106', x: 'abc', y: '', code: '106', row: 2 },
  { name: 'a typed y that is not a number: 106', x: '1', y: '1,5', code: '106', row: 4 },
  { name: 'e^x overflows: 205', x: '100', y: '1', code: '205', row: 4 },
  { name: 'e^x overflows further: 205', x: '200', y: '1', code: '205', row: 4 },
  { name: 'e^y overflows: 205', x: '1', y: '1000', code: '205', row: 4 },
];

test('each error writes its report line at the cursor and ends with its number', async () => {
  const page = await openPage(browser);
  const places = new Map();
  for (const [index, c] of CASES.entries()) {
    if (index > 0) await newRun(page);
    const shown = await runDialogue(page, c.x, c.y);
    const report = shown.rows[c.row];
    assert.match(report, REPORT, c.name);
    assert.equal(report.match(REPORT)[1], c.code, c.name);
    assert.equal(shown.exitCode, c.code, c.name);
    assert.equal(shown.report, report, `${c.name}: the page shows the line too`);
    assert.deepEqual(shown.cursor, { row: c.row + 1, column: 0 }, c.name);

    // The native program stops at the same statement with the same number; the place is the
    // build's own.
    const native = await runNative(`${c.x}\n${c.y}\n\n`);
    assert.equal(String(native.exitCode), c.code, c.name);
    assert.deepEqual(shown.rows.slice(0, c.row), native.lines.slice(0, c.row), c.name);
    assert.match(native.lines[c.row], new RegExp(`^Runtime error ${c.code} at `), c.name);
    places.set(c.name, placeOf(report));
  }

  // A place is a place in the program's code: inside the module, and the statement's own.
  const program = readFileSync(join(PAGE_DIR, 'umova.js'), 'latin1');
  const module = Buffer.from(program.match(/base64,([A-Za-z0-9+/=]+)/)[1], 'base64');
  assert.equal(module.subarray(0, 4).toString('latin1'), '\0asm');
  const moduleSize = module.length;
  for (const [name, place] of places) {
    assert.ok(place > 0 && place < moduleSize, `${name}: place ${place.toString(16)}`);
  }
  assert.notEqual(places.get(CASES[0].name), places.get(CASES[1].name),
                  'the checks after reading x and after reading y are apart');
  assert.equal(places.get(CASES[2].name), places.get(CASES[3].name),
               'the same exponential stops at the same place');
  assert.notEqual(places.get(CASES[2].name), places.get(CASES[4].name),
                  'e^x and e^y are apart');
  await page.close();
});

test('the same error gives the same place in every run', async () => {
  const page = await openPage(browser);
  const first = (await runDialogue(page, 'abc', '')).report;
  await newRun(page);
  const second = (await runDialogue(page, 'abc', '')).report;
  assert.equal(second, first);
  await page.close();
});
