// The keys in the page: the line editor's keys as the PC's keyboard gives them, the break key,
// and what the page takes from the browser beside key presses (text an input method or a
// paste puts in).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  launchBrowser, openPage, runDialogue, runNative, screen, typeLine, typeText, waitForEnd,
  waitForRow,
} from './page_harness.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

// Until the keys typed so far have been taken and echoed: the row holds `text`.
async function rowShows(page, row, text) {
  await waitForRow(page, row, text);
  return screen(page);
}

test('Esc erases the line at once, and what is typed after it is the line', async () => {
  const page = await openPage(browser);
  await typeText(page, '12');
  await rowShows(page, 1, '12');
  await page.keyboard.press('Escape');
  const erased = await rowShows(page, 1, '');
  assert.deepEqual(erased.cursor, { row: 1, column: 0 });
  const shown = await runDialogue(page, '1.5', '2');
  assert.deepEqual(shown.rows.slice(0, 6),
                   ['vvedit x', '1.5', 'vvdit y', '2', 'Ymova vukonyjetcja', 'q=7.64774661']);
  await page.close();
});

test('Alt+5, the cursor and function keys, Tab and Ctrl-Z change nothing', async () => {
  const page = await openPage(browser);
  await typeText(page, '1');
  for (const key of ['Alt+5', 'ArrowLeft', 'Home', 'F1', 'Tab', 'Control+z', 'Alt+Enter']) {
    await page.keyboard.press(key);
  }
  await typeText(page, '.5');
  const shown = await rowShows(page, 1, '1.5');
  assert.deepEqual(shown.cursor, { row: 1, column: 3 });
  const ended = await runDialogue(page, '', '2');  // Enter ends the line 1.5 typed so far
  assert.equal(ended.rows[5], 'q=7.64774661', 'the line held 1.5 alone');
  await page.close();
});

test('Backspace erases one character; Ctrl-F recalls the previous line', async () => {
  const page = await openPage(browser);
  await typeText(page, '1.58');
  await page.keyboard.press('Backspace');
  await rowShows(page, 1, '1.5');
  await page.keyboard.press('Enter');
  await waitForRow(page, 2, 'vvdit y');
  await page.keyboard.press('Control+f');
  await rowShows(page, 3, '1.5');
  await page.keyboard.press('Enter');
  await waitForRow(page, 4, 'Ymova vukonyjetcja');
  await page.keyboard.press('Enter');
  assert.equal(await waitForEnd(page), '0');
  const shown = await screen(page);
  const native = await runNative('1.5\n1.5\n\n');
  assert.deepEqual(shown.rows.slice(0, 6), native.lines.slice(0, 6));
  await page.close();
});

test('keypad Enter ends a line as Enter does', async () => {
  const page = await openPage(browser);
  await typeText(page, '1.5');
  await page.keyboard.press('NumpadEnter');
  await waitForRow(page, 2, 'vvdit y');
  await typeText(page, '2');
  await page.keyboard.press('NumpadEnter');
  await waitForRow(page, 5, 'q=7.64774661');
  await page.keyboard.press('NumpadEnter');
  assert.equal(await waitForEnd(page), '0');
  await page.close();
});

for (const [name, key] of [['Ctrl-C', 'Control+c'], ['Ctrl-Break', 'Control+Pause']]) {
  test(`${name} ends the run with ^C and exit code 255, no report line`, async () => {
    const page = await openPage(browser);
    await typeText(page, '1.5');
    await rowShows(page, 1, '1.5');
    await page.keyboard.press(key);
    assert.equal(await waitForEnd(page), '255');
    const shown = await screen(page);
    assert.deepEqual(shown.rows.slice(0, 3), ['vvedit x', '1.5^C', '']);
    assert.deepEqual(shown.cursor, { row: 2, column: 0 });
    assert.equal(shown.report, '');
    await page.close();
  });
}

test('a line takes 126 characters and drops the rest, wrapping at the screen edge', async () => {
  const page = await openPage(browser);
  await page.keyboard.insertText('1'.repeat(130));
  const shown = await rowShows(page, 2, '1'.repeat(46));
  assert.equal(shown.rows[1], '1'.repeat(80));
  assert.deepEqual(shown.cursor, { row: 2, column: 46 });
  await page.close();
});

test('characters an input method puts in are typed as code page 437 has them', async () => {
  const page = await openPage(browser);
  // Code page 437's 82h, B0h, E0h and F8h, each shown as its glyph.
  await page.keyboard.insertText('é░α°');
  const shown = await rowShows(page, 1, 'é░α°');
  assert.deepEqual(shown.cursor, { row: 1, column: 4 });
  await page.keyboard.insertText('€');  // code page 437 has none: no key
  await page.keyboard.press('Escape');
  await rowShows(page, 1, '');
  await page.close();
});

test('a paste (Ctrl-V) types its text, each line end an Enter', async () => {
  const context = await browser.newContext();
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const page = await openPage(context);
  await page.evaluate(() => navigator.clipboard.writeText('1.5\r\n2\n'));
  await page.keyboard.press('Control+v');
  await waitForRow(page, 5, 'q=7.64774661');
  const shown = await screen(page);
  assert.deepEqual(shown.rows.slice(0, 4), ['vvedit x', '1.5', 'vvdit y', '2']);
  await page.keyboard.press('Enter');
  assert.equal(await waitForEnd(page), '0');
  await context.close();
});
