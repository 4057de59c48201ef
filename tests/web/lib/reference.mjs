// The headless host's run of the same script (tests/web/web_reference.cpp): its pictures,
// money and hand at each snap, and the files it leaves in its folder.
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { promisify } from 'node:util';
import { decodePng } from './png.mjs';
import { scratchDir, sourceDir } from './harness.mjs';

export const referenceTool = process.env.KK_WEB_REFERENCE ?? path.join(sourceDir, 'build/tests/web/web_reference');

// Runs the script at the given second, in a folder holding the game's POKER.HLP and the
// files given ({ 'POKER.DAT': Buffer }). mouse: the mouse on from the start, as on a touch
// screen; storageFull: no file written is kept, as in a browser with its storage full.
// Returns { snaps: Map of name to { state, rgb, idx }, reports: Map of each report:NAME's name
// to the native report (parsed JSON), dir, file(name) }.
export async function reference(tokens, { seconds = 1_800_000_000, mouse = false, storageFull = false, files = {} } = {}) {
  const dir = scratchDir('ref');
  fs.copyFileSync(path.join(sourceDir, 'data/POKER.HLP'), path.join(dir, 'POKER.HLP'));
  for (const [name, body] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), body);
  const args = ['--seconds', String(seconds), '--dir', dir, '--out', dir, ...(mouse ? ['--mouse'] : []),
    ...(storageFull ? ['--storage-full'] : []), ...tokens];
  let stdout;
  try {
    ({ stdout } = await promisify(execFile)(referenceTool, args, { env: { ...process.env, TZ: 'UTC' } }));
  } catch (e) {
    throw new Error(`web_reference failed: ${e.stderr || e.message}`);
  }
  const snaps = new Map(), reports = new Map();
  for (const line of stdout.split('\n').filter(Boolean)) {
    const state = JSON.parse(line);
    if (state.report) {
      reports.set(state.report, state.json);
      continue;
    }
    const png = decodePng(fs.readFileSync(path.join(dir, `${state.snap}.png`)));
    const idx = new Uint8Array(fs.readFileSync(path.join(dir, `${state.snap}.idx`)));
    snaps.set(state.snap, { state, rgb: png.rgb, idx });
  }
  return { snaps, reports, dir, file: (name) => fs.readFileSync(path.join(dir, name)) };
}
