// Plays the browser build in headless Chromium as a phone (390 x 844 CSS pixels, pixel ratio 3, touch):
// the main menu, a tap on Classic, a piece dragged by touch, the score read from the dump, the browser's back
// action, a reload that resumes the game, a lost WebGL context, and the menu drawn in software. Prints the
// figures (download size, time to the first frame, frame time) and leaves screenshots and figures.json beside
// the site (build/web/test).
// `node phone.mjs SITE_DIR`.
import puppeteer from 'puppeteer-core';
import { mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { startServer } from '../serve.mjs';

const site = resolve(process.argv[2] || 'build/web/site');
const out = resolve(site, '..', 'test');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const ratio = 3;
const phone = { width: 390, height: 844, deviceScaleFactor: ratio, isMobile: true, hasTouch: true };

let failures = 0;
let passes = 0;
function check(ok, what) {
  if (ok) passes++;
  else failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function until(what, probe, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    try {
      last = await probe();
      if (last) return last;
    } catch (e) {
      last = e;
    }
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}${last instanceof Error ? `: ${last.message}` : ''}`);
}

// The page's automation entry: runs script lines and answers the dump.
const run = (page, lines) => page.evaluate((l) => Module.tessel.run(l), lines);
const find = (dump, test) => dump.objects.find(test);
const byPath = (dump, path) => find(dump, (o) => o.path === path);
const stateOf = (dump, key) => find(dump, (o) => o.state && key in o.state)?.state[key];
// A rectangle of the dump (device pixels from the top-left) to its centre in CSS pixels.
const centre = (rect) => ({ x: (rect[0] + rect[2] / 2) / ratio, y: (rect[1] + rect[3] / 2) / ratio });
const popups = (dump) => byPath(dump, 'Managers')?.state?.popupStack ?? [];
const busyCells = (dump) =>
  dump.objects.filter((o) => /\/Cell \d+, \d+$/.test(o.path) && o.state?.busy).map((o) => o.path).sort();
const trayPieces = (dump) =>
  dump.objects.filter((o) => /CellDeck \d+\/Shape$/.test(o.path) && o.activeInHierarchy && o.screenRect);

async function openGame(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await until('the first frame', () => page.evaluate(() => Module.tesselFirstFrame));
  return page.evaluate(() => Module.tesselFirstFrame);
}

// How the page's canvas is drawn: its context, its pixels and its size in CSS pixels.
const canvasOf = (page) => page.evaluate(() => {
  const c = Module.canvas;
  const r = c.getBoundingClientRect();
  const context = !Module.ctx ? 'none' : 'getParameter' in Module.ctx ? 'webgl' : '2d';
  return { context, pixels: [c.width, c.height], css: [Math.round(r.width), Math.round(r.height)] };
});
const sameSize = (a, b) => a[0] === b[0] && a[1] === b[1];

async function tapClassic(page) {
  const menu = await run(page, 'frames 1');
  const classic = find(menu, (o) => o.name === 'Classic' && o.activeInHierarchy && o.screenRect);
  check(classic, 'the main menu shows Classic');
  const at = centre(classic.screenRect);
  await page.touchscreen.tap(at.x, at.y);
  return until('the game screen', async () => {
    const d = await run(page, 'frames 1');
    return stateOf(d, 'gameStatus') === 'Playing' && trayPieces(d).length > 0 ? d : null;
  });
}

// Drags a tray piece by touch until the preview says a release places it, then lets go there.
async function dragPiece(page, dump) {
  const board = find(dump, (o) => /\/Field$/.test(o.path) && o.activeInHierarchy && o.screenRect);
  const b = board.screenRect.map((v) => v / ratio);
  for (const piece of trayPieces(dump)) {
    const from = centre(piece.screenRect);
    await page.touchscreen.touchStart(from.x, from.y);
    // The held piece floats above the finger; try points over the board from its middle outwards.
    for (const [fx, fy] of [[0.5, 0.5], [0.3, 0.3], [0.7, 0.3], [0.3, 0.7], [0.7, 0.7], [0.5, 0.2]]) {
      const to = { x: b[0] + b[2] * fx, y: b[1] + b[3] * fy + 100 };
      const steps = 12;
      for (let i = 1; i <= steps; i++)
        await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps,
                                         from.y + ((to.y - from.y) * i) / steps);
      await sleep(50);
      const held = await run(page, 'frames 2');
      const me = byPath(held, piece.path);
      if (me?.state?.dragging && me.state.overValidPreview) {
        await page.touchscreen.touchEnd();
        return me.state.blocks.length;
      }
    }
    await page.touchscreen.touchEnd();
    await run(page, 'wait 0.5');
  }
  return 0;
}

async function main() {
  await rm(out, { recursive: true, force: true });
  await mkdir(out, { recursive: true });
  const { server, url } = await startServer(site, 0);
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--hide-scrollbars',
                '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args,
                                           userDataDir: join(out, 'profile') });
  const figures = {};
  try {
    const page = await browser.newPage();
    const logs = [];
    page.on('console', (m) => logs.push(m.text()));
    page.on('pageerror', (e) => logs.push(`page error: ${e.message}`));
    await page.emulate({
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) ' +
                 'Chrome/130.0 Mobile Safari/537.36',
      viewport: phone,
    });

    // The menu: the canvas fills the phone's screen at its device pixels.
    figures.firstFrameMs = Math.round(await openGame(page, url));
    figures.moduleReadyMs = Math.round(await page.evaluate(() => Module.tesselRuntimeReady));
    // The first run's tutorial is a desktop test of its own; this one plays a plain Classic game.
    let dump = await run(page, 'setpref tutorial int 1\nframes 1');
    check(dump.screen[0] === phone.width * ratio && dump.screen[1] === phone.height * ratio,
          `the canvas is the phone's screen in device pixels (${dump.screen})`);
    const drawn = await canvasOf(page);
    figures.renderer = drawn.context;
    check(drawn.context === 'webgl' && sameSize(dump.screen, drawn.pixels),
          `the game draws with WebGL into the whole canvas (${drawn.context}, ${drawn.pixels})`);
    check(stateOf(dump, 'currentState') === 'MainMenu', `the game opens on the main menu (${stateOf(dump, 'currentState')})`);
    check(stateOf(dump, 'audioPlaying') !== undefined, 'the dump carries the sound state');
    await page.screenshot({ path: join(out, 'menu.png') });

    // A phone's notch and home bar: the page's safe-area insets become the game's safe area.
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
    const inset = await until('the safe area', async () => {
      const d = await run(page, 'frames 1');
      return d.safeArea[1] > 0 ? d : null;
    }, 5).catch(() => null);
    const expected = [0, 47 * ratio, phone.width * ratio, (phone.height - 47 - 34) * ratio];
    check(inset && JSON.stringify(inset.safeArea.map(Math.round)) === JSON.stringify(expected),
          `the safe area follows the page's insets (${inset?.safeArea})`);

    // The first run's daily bonus over the menu: the browser's back action is the back key, which presses
    // the top popup's close button (Collect).
    const opened = popups(await run(page, 'wait 1'));
    if (opened.length) {
      await page.goBack();
      const closed = await until('the back key to close the popup', async () => {
        const d = await run(page, 'frames 5');
        return popups(d).length === 0 ? d : null;
      }, 10).catch(() => null);
      check(closed, `the browser's back action closes the ${opened[0].name} popup as the back key`);
      await run(page, 'wait 1.5');
    }

    // Classic, by a tap: the first touch also lets the page make sound.
    dump = await tapClassic(page);
    await page.screenshot({ path: join(out, 'game.png') });
    const scoreBefore = stateOf(dump, 'score');
    const busyBefore = busyCells(dump).length;

    const blocks = await dragPiece(page, dump);
    check(blocks > 0, 'a piece dragged by touch reaches a place it fits');
    dump = await until('the piece to land', async () => {
      const d = await run(page, 'wait 0.5');
      return busyCells(d).length > busyBefore ? d : null;
    });
    // Lines the drop completes would clear; none is near full on a new board.
    check(busyCells(dump).length === busyBefore + blocks,
          `every block of the piece landed (${busyCells(dump).length - busyBefore} of ${blocks})`);
    const score = stateOf(dump, 'score');
    const label = find(dump, (o) => /ModeLabel\/Score/.test(o.path) && o.activeInHierarchy && o.state?.text !== undefined)?.state.text;
    check(typeof score === 'number' && score >= scoreBefore && label === String(score),
          `the dump's score is the one shown (${score}, "${label}")`);
    const audio = await page.evaluate(() => {
      const ctx = (Module.SDL2 && Module.SDL2.audioContext) || null;
      return ctx ? ctx.state : 'none';
    });
    check(audio === 'running', `sound runs after the first touch (${audio})`);
    await page.screenshot({ path: join(out, 'placed.png') });

    // Two fingers: one rests on the screen, a second takes a piece; the piece follows the second finger by
    // its own id and goes home when that finger lifts away from the board.
    {
      const d = await run(page, 'frames 1');
      const p = trayPieces(d)[0];
      if (p) {
        const at = centre(p.screenRect);
        const rest = await page.touchscreen.touchStart(phone.width / 2, 40);
        await run(page, 'frames 2');
        const take = await page.touchscreen.touchStart(at.x, at.y);
        await take.move(at.x + 20, at.y - 30);
        const held = byPath(await run(page, 'frames 2'), p.path)?.state;
        check(held?.dragging && held.touchId === 1, `the second finger holds the piece by its own id (${held?.touchId})`);
        await rest.end();
        await take.move(at.x + 10, at.y - 10);
        const still = byPath(await run(page, 'frames 2'), p.path)?.state;
        check(still?.dragging && still.touchId === 1, 'the piece stays with its finger when the other lifts');
        await take.end();
        await run(page, 'wait 0.6');
      }
    }

    // Frame time on the game screen, still and with a piece held and moving: the page's own frames.
    const measure = async (name, act) => {
      await page.evaluate(() => { Module.tesselFrameMs = []; });
      const t0 = await page.evaluate(() => performance.now());
      await act();
      const f = await page.evaluate((start) => ({ work: Module.tesselFrameMs.slice(),
                                                  elapsed: performance.now() - start }), t0);
      const work = f.work.slice().sort((a, b) => a - b);
      figures[name] = {
        framesPerSecond: Math.round((work.length * 1000) / f.elapsed),
        workMeanMs: +(work.reduce((a, b) => a + b, 0) / Math.max(1, work.length)).toFixed(2),
        workP95Ms: +(work[Math.floor(work.length * 0.95)] ?? 0).toFixed(2),
      };
    };
    // Headless Chromium makes no animation frames for a still page, so the game's own frames are timed
    // through the script entry too: 120 frames of play, less the dump the entry answers with.
    const scripted = await page.evaluate(() => {
      const t0 = performance.now();
      Module.tessel.run('frames 0');
      const t1 = performance.now();
      Module.tessel.run('frames 120');
      const t2 = performance.now();
      return ((t2 - t1) - (t1 - t0)) / 120;
    });
    figures.gameScriptedFrameMs = +scripted.toFixed(2);
    // The same with a piece held and moved every frame, so that every frame draws.
    const lifted = trayPieces(await run(page, 'frames 1'))[0];
    if (lifted) {
      const [x, y] = [lifted.screenRect[0] + lifted.screenRect[2] / 2, lifted.screenRect[1] + lifted.screenRect[3] / 2];
      const lines = [`down ${x} ${y}`];
      for (let i = 1; i <= 120; i++) lines.push(`move ${Math.round(x + Math.sin(i / 6) * 240)} ${Math.round(y - i * 8)}`);
      lines.push(`up ${x} ${y}`);
      const moving = await page.evaluate((script) => {
        const t0 = performance.now();
        Module.tessel.run('frames 0');
        const t1 = performance.now();
        Module.tessel.run(script);
        const t2 = performance.now();
        return ((t2 - t1) - (t1 - t0)) / 122;
      }, lines.join('\n'));
      figures.gameMovingFrameMs = +moving.toFixed(2);
      await run(page, 'wait 1');
    }
    const piece = trayPieces(await run(page, 'frames 1'))[0];
    await measure('gameDragging', async () => {
      if (!piece) return;
      const p = centre(piece.screenRect);
      await page.touchscreen.touchStart(p.x, p.y);
      for (let i = 0; i < 90; i++) await page.touchscreen.touchMove(p.x + Math.sin(i / 6) * 80, p.y - i * 3);
      await page.touchscreen.touchEnd();
    });
    await run(page, 'wait 1');

    // On the game screen the back key opens the pause popup and closes it again; the page stays.
    await page.goBack();
    const paused = await until('the pause popup', async () => {
      const d = await run(page, 'frames 5');
      return popups(d).length > 0 && popups(d)[0].state === 'shown' ? d : null;
    }, 10).catch(() => null);
    check(paused, `a back action on the game screen opens ${paused ? popups(paused)[0].name : 'no popup'}`);
    await page.screenshot({ path: join(out, 'back.png') });
    await page.goBack();
    const resumedPlay = await until('the popup to close', async () => {
      const d = await run(page, 'frames 5');
      return popups(d).length === 0 ? d : null;
    }, 10).catch(() => null);
    check(resumedPlay && page.url() === url, 'a second back action closes it, and the page stays');
    await run(page, 'wait 0.5');

    // The player switches to another tab: the hidden page pauses, and the game it saves reaches the
    // browser's storage. Then a reload resumes it.
    const busy = busyCells(await run(page, 'frames 1'));
    const syncs = await page.evaluate(() => Module.tesselSyncs);
    const other = await browser.newPage();
    await other.bringToFront();
    await until('the saved game in the browser storage', () => page.evaluate((n) => Module.tesselSyncs > n, syncs), 10);
    check(true, 'a hidden page saves to the browser storage');
    await page.bringToFront();
    await other.close();
    await page.reload({ waitUntil: 'load' });
    await until('the first frame after the reload', () => page.evaluate(() => Module.tesselFirstFrame));
    await run(page, 'wait 0.5');
    const resumed = await tapClassic(page);
    check(JSON.stringify(busyCells(resumed)) === JSON.stringify(busy),
          `the reloaded game has the same board (${busyCells(resumed).length} of ${busy.length} blocks)`);
    check(stateOf(resumed, 'score') === score, `the reloaded game keeps its score (${stateOf(resumed, 'score')})`);
    await page.screenshot({ path: join(out, 'resumed.png') });

    // The WebGL context is lost (a GPU reset) and comes back: the game was saved, and the page starts anew
    // with the same board.
    {
      const before = busyCells(await run(page, 'frames 1'));
      const stored = await page.evaluate(() => Module.tesselSyncs);
      await page.evaluate(() => {
        window.lose = Module.ctx.getExtension('WEBGL_lose_context');
        window.lose.loseContext();
      });
      await until('the save when the context is lost', () => page.evaluate((n) => Module.tesselSyncs > n, stored), 10);
      await Promise.all([page.waitForNavigation({ waitUntil: 'load' }),
                         page.evaluate(() => window.lose.restoreContext())]);
      await until('the first frame after the context came back', () => page.evaluate(() => Module.tesselFirstFrame));
      await run(page, 'wait 0.5');
      const back = await tapClassic(page);
      check(JSON.stringify(busyCells(back)) === JSON.stringify(before),
            `after a lost WebGL context the page starts anew with the same board ` +
            `(${busyCells(back).length} of ${before.length} blocks)`);
    }

    // Rotation: the canvas follows the screen into landscape.
    await page.setViewport({ ...phone, width: phone.height, height: phone.width });
    const turned = await until('the canvas to turn', async () => {
      const d = await run(page, 'frames 2');
      return d.screen[0] === phone.height * ratio ? d : null;
    }, 5).catch(() => null);
    check(turned && turned.screen[1] === phone.width * ratio, 'the canvas follows a rotation to landscape');
    await page.screenshot({ path: join(out, 'landscape.png') });

    // The start again, a few times: one load on a busy machine says little.
    const starts = [figures.firstFrameMs];
    for (let i = 0; i < 4; i++) {
      await page.reload({ waitUntil: 'load' });
      starts.push(Math.round(await until('the first frame', () => page.evaluate(() => Module.tesselFirstFrame))));
    }
    figures.firstFrameRunsMs = starts;
    figures.firstFrameMedianMs = starts.slice().sort((a, b) => a - b)[Math.floor(starts.length / 2)];

    // Asked by the address, or on a browser without WebGL even when WebGL is asked for, the game draws in
    // software: the canvas then has CSS pixels and the picture fills it, as it does with WebGL.
    const noWebGl = await puppeteer.launch({ executablePath: chromium, headless: true,
                                             args: [...args, '--disable-webgl'], userDataDir: join(out, 'profile2') });
    try {
      for (const [where, query] of [[browser, 'software'], [noWebGl, 'accelerated']]) {
        const soft = await where.newPage();
        soft.on('console', (m) => logs.push(m.text()));
        soft.on('pageerror', (e) => logs.push(`page error: ${e.message}`));
        await soft.emulate({ userAgent: await where.userAgent(), viewport: phone });
        await (await soft.createCDPSession()).send('Emulation.setSafeAreaInsetsOverride',
                                                   { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
        await openGame(soft, `${url}?renderer=${query}`);
        const d = await run(soft, 'wait 1');
        const c = await canvasOf(soft);
        const what = where === browser ? 'software asked for' : 'no WebGL';
        check(c.context === '2d' && sameSize(d.screen, c.pixels) && sameSize(c.pixels, c.css),
              `${what}: the picture is the whole canvas, in CSS pixels (${c.context}, ${d.screen}, ${c.pixels})`);
        const area = JSON.stringify(d.safeArea.map(Math.round));
        check(area === JSON.stringify([0, 47, phone.width, phone.height - 47 - 34]),
              `${what}: the safe area is in the canvas's pixels (${area})`);
        if (where === browser) await soft.screenshot({ path: join(out, 'software.png') });
        await soft.close();
      }
    } finally {
      await noWebGl.close();
      await rm(join(out, 'profile2'), { recursive: true, force: true });
    }

    const errors = logs.filter((l) => /page error|Aborted|exception/i.test(l));
    check(errors.length === 0, `no errors on the page${errors.length ? `: ${errors.join(' | ')}` : ''}`);
    await writeFile(join(out, 'console.log'), logs.join('\n') + '\n');
  } finally {
    await browser.close();
    server.close();
    await rm(join(out, 'profile'), { recursive: true, force: true });
  }

  for (const name of ['tessel.wasm', 'tessel.js', 'tessel.data', 'index.html']) {
    const bytes = await readFile(join(site, name));
    figures[name] = { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  }
  figures.totalRaw = ['tessel.wasm', 'tessel.js', 'tessel.data', 'index.html'].reduce((a, n) => a + figures[n].raw, 0);
  figures.totalGzip = ['tessel.wasm', 'tessel.js', 'tessel.data', 'index.html'].reduce((a, n) => a + figures[n].gzip, 0);
  await writeFile(join(out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  const mb = (n) => (n / 1048576).toFixed(2) + ' MB';
  console.log('\nFigures (headless Chromium, phone 390x844 @3):');
  for (const name of ['tessel.wasm', 'tessel.js', 'tessel.data'])
    console.log(`  ${name.padEnd(12)} ${mb(figures[name].raw)} raw, ${mb(figures[name].gzip)} gzip`);
  console.log(`  download     ${mb(figures.totalRaw)} raw, ${mb(figures.totalGzip)} gzip`);
  console.log(`  drawn with   ${figures.renderer}`);
  console.log(`  first frame of the menu ${figures.firstFrameMedianMs} ms after the page load started (median of ` +
              `${figures.firstFrameRunsMs.join(', ')}; the first load had the module and content ready at ` +
              `${figures.moduleReadyMs} ms)`);
  console.log(`  game screen, a piece dragged by touch: ${figures.gameDragging.framesPerSecond} frames/s, work per ` +
              `frame ${figures.gameDragging.workMeanMs} ms mean, ${figures.gameDragging.workP95Ms} ms p95`);
  console.log(`  game screen, frames run back to back: ${figures.gameScriptedFrameMs} ms a frame still, ` +
              `${figures.gameMovingFrameMs} ms with a piece moved every frame`);
  console.log(`\nScreenshots in ${out}`);
  console.log(`${passes} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
