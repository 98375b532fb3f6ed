// The whole runs that every front end must show alike, read from the table the native tests
// use (tests/support/whole_runs.h), so that the two never part.
import { readFileSync } from 'node:fs';

const header = readFileSync(new URL('../support/whole_runs.h', import.meta.url), 'utf8');
const table = header.slice(header.indexOf('kWholeRuns[]'));
const entry = /\{"([^"]*)", "([^"]*)", (true|false), "([^"]*)"\}/g;

export const WHOLE_RUNS = [...table.matchAll(entry)].map(([, x, y, holds, q]) => ({
  x, y, verdict: holds === 'true' ? 'Ymova vukonyjetcja' : 'Ymova ne vukonyjetcja', q: 'q=' + q,
}));
if (WHOLE_RUNS.length === 0) throw new Error('tests/support/whole_runs.h: no whole run read');
