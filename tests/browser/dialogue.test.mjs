// The dialogue in the page: the valid run screen by screen, every whole run of the table, and
// the page served by a web server as from file://.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  launchBrowser, newRun, openPage, runDialogue, screen, servePage, typeLine, waitForEnd,
  waitForRow,
} from './page_harness.mjs';
import { WHOLE_RUNS } from './whole_runs.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

const VALID_RUN = ['vvedit x', '1.5', 'vvdit y', '2', 'Ymova vukonyjetcja', 'q=7.64774661'];

function blankRowsFrom(rows, first) {
  return rows.slice(first).filter((row) => row !== '');
}

test('the valid run: the prompts, the echo, the verdict and q, then exit code 0', async () => {
  const page = await openPage(browser);
  let shown = await screen(page);
  assert.deepEqual(shown.rows.slice(0, 2), ['vvedit x', '']);
  assert.deepEqual(shown.cursor, { row: 1, column: 0 });
  assert.equal(shown.columns, 80);
  assert.equal(shown.rows.length, 25);

  await typeLine(page, '1.5');
  await waitForRow(page, 2, 'vvdit y');
  await typeLine(page, '2');
  await waitForRow(page, 5, 'q=7.64774661');
  shown = await screen(page);
  assert.deepEqual(shown.rows.slice(0, 6), VALID_RUN);
  assert.deepEqual(blankRowsFrom(shown.rows, 6), []);
  assert.deepEqual(shown.cursor, { row: 5, column: 12 }, 'the cursor stands behind q');
  assert.equal(shown.exitCode, '–', 'the run waits for Enter');

  await page.keyboard.press('Enter');
  assert.equal(await waitForEnd(page), '0');
  shown = await screen(page);
  assert.deepEqual(shown.rows.slice(0, 6), VALID_RUN);
  assert.deepEqual(shown.cursor, { row: 6, column: 0 });
  assert.equal(shown.report, '', 'no report line');
  if (process.env.UMOVA_SCREENSHOT) await page.screenshot({ path: process.env.UMOVA_SCREENSHOT });
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('every whole run of the table, one after another on one page', async () => {
  const page = await openPage(browser);
  for (const [index, run] of WHOLE_RUNS.entries()) {
    if (index > 0) await newRun(page);
    const shown = await runDialogue(page, run.x, run.y);
    const what = `x ${run.x} y ${run.y}`;
    assert.deepEqual(shown.rows.slice(0, 6),
                     ['vvedit x', run.x, 'vvdit y', run.y, run.verdict, run.q], what);
    assert.equal(shown.exitCode, '0', what);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the page from a web server runs as it does from file://', async () => {
  const server = await servePage();
  try {
    const page = await openPage(browser, server.url);
    const shown = await runDialogue(page, '1.5', '2');
    assert.deepEqual(shown.rows.slice(0, 6), VALID_RUN);
    assert.equal(shown.exitCode, '0');
    assert.deepEqual(page.errors, []);
    await page.close();
  } finally {
    server.close();
  }
});
