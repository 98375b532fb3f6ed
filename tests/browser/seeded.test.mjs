// The page against the native program on seeded random pairs typed through the page: the
// same screen (prompts, echo, verdict, q to the last digit), the same exit code and, for a
// run-time error, the same number. UMOVA_SEED picks another seed, UMOVA_PAIRS another count.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  eachAtMost, launchBrowser, newRun, openPage, runDialogue, runNative,
} from './page_harness.mjs';

const SEED = Number(process.env.UMOVA_SEED || 20261225);
const PAIRS = Number(process.env.UMOVA_PAIRS || 300);
const PAGES = 8;  // pages typed at side by side

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

// A small, fixed generator (mulberry32): the same pairs for the same seed everywhere.
function generator(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6D2B79F5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// A number as a person might type it: mostly decimals around the condition's range, some in
// other forms, some at its edges, some too large for e^x, some not numbers at all.
function typedNumber(random, low, high) {
  const pick = (items) => items[Math.floor(random() * items.length)];
  const decimal = (value, places) => value.toFixed(places);
  const kind = random();
  if (kind < 0.55) return decimal(low + random() * (high - low), Math.floor(random() * 7));
  if (kind < 0.65) {
    return `${decimal(random() * 9.99 + 0.01, 2)}${pick(['e', 'E'])}${pick(['', '+', '-'])}${Math.floor(random() * 3)}`;
  }
  if (kind < 0.72) return pick(['-2', '4', '3.99999', '-2.00001', '0', '-0', '3.9999999999']);
  if (kind < 0.8) return pick(['+', '-', '']) + pick(['.5', '5.', '.25', '12.']);
  if (kind < 0.83) return decimal(85 + random() * 40, 2);
  if (kind < 0.87) return pick(['1,5', 'abc', '1.2.3', '--1', '1e', '1e$A', '12abc']);
  return String(Math.floor(low + random() * (high - low)));
}

function pairs(seed, count) {
  const random = generator(seed);
  return Array.from({ length: count }, () => ({
    x: typedNumber(random, -6, 7),
    y: random() < 0.05 ? '0' : typedNumber(random, -12, 12),
  }));
}

test(`${PAIRS} seeded pairs give the native program's screen and exit code`, async () => {
  const cases = pairs(SEED, PAIRS);
  const pages = await Promise.all(Array.from({ length: PAGES }, () => openPage(browser)));
  const free = [...pages];
  const failures = [];
  await eachAtMost(PAGES, cases, async (pair, index) => {
    const page = free.pop();
    try {
      if (page.used) await newRun(page);
      page.used = true;
      const [shown, native] = await Promise.all([runDialogue(page, pair.x, pair.y),
                                                 runNative(`${pair.x}\n${pair.y}\n\n`)]);
      // Up to the report line, whose place is each build's own, the screens are alike.
      const reportRow = native.lines.findIndex((line) => line.startsWith('Runtime error '));
      const rows = reportRow < 0 ? 6 : reportRow;
      const pageRows = shown.rows.slice(0, rows);
      const nativeRows = native.lines.slice(0, rows);
      const sameReport = reportRow < 0 ||
          shown.rows[reportRow].slice(0, 21) === native.lines[reportRow].slice(0, 21);
      if (JSON.stringify(pageRows) !== JSON.stringify(nativeRows) || !sameReport ||
          shown.exitCode !== String(native.exitCode)) {
        failures.push(`case ${index} (UMOVA_SEED=${SEED}): x "${pair.x}" y "${pair.y}": page ` +
                      `${JSON.stringify(shown.rows.slice(0, rows + 1))} exit ${shown.exitCode}, ` +
                      `native ${JSON.stringify(native.lines.slice(0, rows + 1))} exit ` +
                      `${native.exitCode}`);
      }
    } finally {
      free.push(page);
    }
  });
  assert.deepEqual(failures, []);
  for (const page of pages) assert.deepEqual(page.errors, []);
});
