// The PC screens the page offers, and how a new run starts.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  launchBrowser, newRun, openPage, pageUrl, runDialogue, screen, typeText, waitForRow,
} from './page_harness.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

const SCREENS = [
  { kind: '40x25', columns: 40, rows: 25 },
  { kind: '80x25-mono', columns: 80, rows: 25 },
  { kind: '80x43', columns: 80, rows: 43 },
  { kind: '80x50', columns: 80, rows: 50 },
];

for (const s of SCREENS) {
  test(`the ${s.kind} screen: its shape, the valid run, lines wrapped at its edge`, async () => {
    const page = await openPage(browser, pageUrl(`?screen=${s.kind}`));
    let shown = await screen(page);
    assert.equal(shown.columns, s.columns);
    assert.equal(shown.rows.length, s.rows);
    shown = await runDialogue(page, '1.5', '2');
    assert.deepEqual(shown.rows.slice(0, 6),
                     ['vvedit x', '1.5', 'vvdit y', '2', 'Ymova vukonyjetcja', 'q=7.64774661']);
    assert.equal(shown.exitCode, '0');

    await newRun(page);
    await typeText(page, '1'.repeat(s.columns + 3));
    await waitForRow(page, 2, '111');
    shown = await screen(page);
    assert.equal(shown.rows[1], '1'.repeat(s.columns));
    assert.deepEqual(shown.cursor, { row: 2, column: 3 });
    // Erasing stops at the first column of the row it wrapped onto: the row above stays.
    await page.keyboard.press('Escape');
    await waitForRow(page, 2, '');
    shown = await screen(page);
    assert.equal(shown.rows[1], '1'.repeat(s.columns));
    assert.deepEqual(shown.cursor, { row: 2, column: 0 });
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

test('a graphics screen becomes 80 × 25 colour text as the program starts', async () => {
  const page = await openPage(browser, pageUrl('?screen=320x200'));
  const shown = await screen(page);
  assert.equal(shown.columns, 80);
  assert.equal(shown.rows.length, 25);
  const ended = await runDialogue(page, '1.5', '2');
  assert.deepEqual(ended.rows.slice(0, 6),
                   ['vvedit x', '1.5', 'vvdit y', '2', 'Ymova vukonyjetcja', 'q=7.64774661']);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a new run starts with the button, on the screen chosen, and forgets the last', async () => {
  const page = await openPage(browser);
  await runDialogue(page, 'abc', '');
  assert.equal((await screen(page)).exitCode, '106');
  await newRun(page, () => page.click('#run-again'));
  let shown = await screen(page);
  assert.deepEqual(shown.rows.slice(0, 3), ['vvedit x', '', '']);
  assert.equal(shown.exitCode, '–');
  assert.equal(shown.report, '');
  await newRun(page, () => page.selectOption('#screen-kind', '40x25'));
  shown = await screen(page);
  assert.equal(shown.columns, 40);
  await page.click('#screen');  // the screen takes the keys again
  shown = await runDialogue(page, '1.5', '2');
  assert.equal(shown.rows[5], 'q=7.64774661');
  await page.close();
});

// The colours a cell shows, as the page's terminal paints them.
async function cellColours(page, row, column) {
  return page.evaluate(([r, c]) => {
    const terminal = window.umovaPage.terminal;
    const theme = terminal.options.theme;
    const names = ['black', 'red', 'green', 'yellow', 'blue', 'magenta', 'cyan', 'white'];
    const palette = [...names, ...names.map((n) => 'bright' + n[0].toUpperCase() + n.slice(1))];
    const buffer = terminal.buffer.active;
    const cell = buffer.getLine(buffer.viewportY + r).getCell(c);
    const paint = (isDefault, isPalette, colour, fallback) =>
      (isDefault ? fallback : isPalette ? theme[palette[colour]] : 'not a palette colour')
        .toUpperCase();
    return {
      character: cell.getChars(),
      foreground: paint(cell.isFgDefault(), cell.isFgPalette(), cell.getFgColor(), theme.foreground),
      background: paint(cell.isBgDefault(), cell.isBgPalette(), cell.getBgColor(), theme.background),
      blink: cell.isBlink() !== 0,
    };
  }, [row, column]);
}

// The PC's colours by its own numbers, as a VGA shows them.
const PC = ['#000000', '#0000AA', '#00AA00', '#00AAAA', '#AA0000', '#AA00AA', '#AA5500', '#AAAAAA',
            '#555555', '#5555FF', '#55FF55', '#55FFFF', '#FF5555', '#FF55FF', '#FFFF55', '#FFFFFF'];

test('the PC colours: the dialogue in the attribute it starts on, blink bit cleared', async () => {
  for (const attribute of [0x07, 0x1E, 0x4F, 0x62, 0x9F, 0x70]) {
    const hex = attribute.toString(16).toUpperCase().padStart(2, '0');
    const page = await openPage(browser, pageUrl(`?attribute=${hex}`));
    const foreground = PC[attribute & 0x0F];
    const background = PC[(attribute >> 4) & 0x07];
    assert.deepEqual(await cellColours(page, 0, 0),
                     { character: 'v', foreground, background, blink: false }, `attribute ${hex}`);
    // A blank shows its background alone (the terminal erases in it).
    for (const [row, column] of [[0, 79], [1, 0], [24, 40]]) {
      const blank = await cellColours(page, row, column);
      assert.equal(blank.background, background, `attribute ${hex}, row ${row} column ${column}`);
    }
    await page.close();
  }
});

