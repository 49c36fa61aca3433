// Plays the web build in headless Chromium at a phone's size with real touches: waits for
// the first drawn frame, presses Play, drags across the wheel's letters to spell WORD and
// reads from the game that the word was found, opens its card (which fetches the meanings,
// left out of the page's data); then shrinks the page (the canvas follows),
// reloads and finds it still found (the save came back from the browser's storage), damages
// the stored save and sees it kept aside and a fresh game, opens a second tab and sees it
// refuse to start on the same save, and reloads with the network gone (the offline copy).
//
//   node scripts/web-check.js URL SCREENSHOT-PREFIX [WORD]
//   node scripts/web-check.js --bench URL
// Screenshots of the home screen and of the found word land at PREFIXhome-390x844.png,
// PREFIXword-390x844.png and the same at 1080x1920. It also prints how many bytes the page
// took from the network before its first frame. Needs puppeteer-core
// (scripts/web.sh --check installs it under build/) and the Debian browser at
// /usr/bin/chromium, or the one CHROMIUM names.
//
// --bench prints figures instead: the first drawn frame of the game at URL in a few fresh
// browsers, and the busiest moment of play on the page URL/glimmerhop-bench.html (the
// benchmarks' catalogue): the last word of its first level released by touch, its reveal,
// the level's end, the coins of the extra words found before and the level-complete dialog,
// while a finger drags round the wheel; the median and worst of the frame loop's own work
// per frame over the moment, as the page times it.
'use strict';
const puppeteer = require('puppeteer-core');

const benchMode = process.argv[2] === '--bench';
const [url, shots, word = 'MAP'] = process.argv.slice(benchMode ? 3 : 2);
if (!url || (!shots && !benchMode)) {
  console.error('usage: node scripts/web-check.js URL SCREENSHOT-PREFIX [WORD]');
  console.error('       node scripts/web-check.js --bench URL');
  process.exit(2);
}
const Phone = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const TallPhone = { ...Phone, width: 1080, height: 1920 };
const sizeOf = (viewport) => `${viewport.width}x${viewport.height}`;

function within(ms, promise, what) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: nothing within ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// Resolves when the page's console shows a line containing `wanted`.
function consoleLine(page, wanted) {
  return new Promise((resolve, reject) => {
    page.on('console', (message) => {
      const text = message.text();
      if (text.includes(wanted)) resolve(text);
      if (text.includes('cannot start')) reject(new Error(text));
    });
    page.on('pageerror', (error) => reject(error));
  });
}

function frames(page, count) {
  return page.evaluate(
    (n) =>
      new Promise((resolve) => {
        const next = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => next(left - 1)));
        next(n);
      }),
    count,
  );
}

function ask(page, name, ...args) {
  const types = args.map((a) => (typeof a === 'number' ? 'number' : 'string'));
  return page.evaluate((n, t, a) => Module.ccall(n, 'string', t, a), name, types, args);
}

async function dump(page) {
  const text = await ask(page, 'glimmerhop_dump');
  return text ? JSON.parse(text) : null;
}

// Animation frames until `test(dump)` holds.
async function until(page, what, test) {
  for (let i = 0; i < 600; ++i) {
    const seen = await dump(page);
    if (seen && test(seen)) return seen;
    await frames(page, 2);
  }
  throw new Error(`${what}: never seen; last ${JSON.stringify(await dump(page))}`);
}

// Animation frames until the game shows a background picture; its name.
async function shownPicture(page) {
  for (let i = 0; i < 600; ++i) {
    const name = await ask(page, 'glimmerhop_background');
    if (name) return name;
    await frames(page, 2);
  }
  throw new Error('no background picture arrived');
}

async function point(page, path) {
  const text = await ask(page, 'glimmerhop_where', path);
  if (!text) throw new Error(`${path} is not shown`);
  const [x, y] = text.split(' ').map(Number);
  return { x, y };
}

async function open(page, at = url) {
  const first = consoleLine(page, 'first frame drawn');
  const asked = Date.now();
  await page.goto(at, { waitUntil: 'load' });
  await within(60000, first, 'first frame');
  return Date.now() - asked;
}

// Counts the bytes that reach the page from the network (headers included, as sent),
// and the files, until `stop()`; what the page's offline copy answers counts nothing.
async function countTransfer(page) {
  const client = await page.target().createCDPSession();
  await client.send('Network.enable');
  const counted = { bytes: 0, files: [] };
  const urls = new Map();
  let counting = true;
  client.on('Network.responseReceived', (event) => urls.set(event.requestId, event.response.url));
  client.on('Network.loadingFinished', (event) => {
    if (!counting) return;
    counted.bytes += event.encodedDataLength;
    counted.files.push(urls.get(event.requestId) || '?');
  });
  return {
    stop: async () => {
      counting = false;
      await client.detach();
      return counted;
    },
  };
}

async function touch(client, type, at) {
  const touchPoints = type === 'touchEnd' ? [] : [{ x: at.x, y: at.y }];
  await client.send('Input.dispatchTouchEvent', { type, touchPoints });
}

async function wheelSlots(page) {
  const slots = [];
  for (let slot = 0; ; ++slot) {
    const text = await ask(page, 'glimmerhop_wheel_letter', slot);
    if (!text) break;
    const [x, y, letter] = text.split(' ');
    slots.push({ x: Number(x), y: Number(y), letter, used: false });
  }
  return slots;
}

// One finger down on the first letter and through the others, still down on the last:
// once the letters rest in their slots, since the wheel's letters glide in as the level
// opens. The point it rests on.
async function dragAcross(page, client, wanted) {
  let slots = await wheelSlots(page);
  for (let tries = 0; tries < 120; ++tries) {
    await frames(page, 5);
    const later = await wheelSlots(page);
    const still = JSON.stringify(later) === JSON.stringify(slots);
    slots = later;
    if (still) break;
  }
  const path = [...wanted].map((letter) => {
    const slot = slots.find((s) => !s.used && s.letter.toUpperCase() === letter.toUpperCase());
    if (!slot) throw new Error(`the wheel shows no free ${letter} for ${wanted}: ${JSON.stringify(slots)}`);
    slot.used = true;
    return slot;
  });
  await touch(client, 'touchStart', path[0]);
  await frames(page, 3);
  for (let i = 1; i < path.length; ++i) {
    const from = path[i - 1];
    const to = path[i];
    for (let step = 1; step <= 4; ++step) {
      const t = step / 4;
      await touch(client, 'touchMove', { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
      await frames(page, 1);
    }
  }
  return path[path.length - 1];
}

// The same, and the finger lifted.
async function spellByTouch(page, client, wanted) {
  await touch(client, 'touchEnd', await dragAcross(page, client, wanted));
  await frames(page, 3);
}

async function tap(page, client, at) {
  await touch(client, 'touchStart', at);
  await frames(page, 2);
  await touch(client, 'touchEnd', at);
  await frames(page, 2);
}

async function playLevel(page, client) {
  await until(page, 'the home screen', (d) => d.screen === 'home');
  await tap(page, client, await point(page, 'PlayButton'));
  return until(page, 'the first level', (d) => d.screen === 'game' && d.wheel.length > 0);
}

const found = (d) => d.wordsFound.includes(word.toUpperCase()) || d.wordsFound.includes(word);

async function launch() {
  // WebGL in software: headless machines have no GPU.
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
  });
}

async function frameTimes(page) {
  const [frames, median, worst] = (await ask(page, 'glimmerhop_frame_times')).split(' ').map(Number);
  return { frames, median, worst };
}

// The level words but the last, and the extra words, of the benchmarks' first level.
const BenchWords = ['DEAL', 'AIDS', 'SALT', 'TIDE', 'LIST', 'SLID', 'IDLE'];
const BenchLastWord = 'DETAILS';
// As long as the desktop's 180 frames: the reveal, the flights and the dialog's entry.
const MomentMilliseconds = 3000;
const Runs = 3;

async function benchFirstFrame() {
  for (let run = 1; run <= Runs; ++run) {
    const browser = await launch();
    try {
      const page = await browser.newPage();
      await page.setViewport(Phone);
      const drawn = consoleLine(page, 'first frame drawn');
      const asked = await open(page);
      console.log(`first frame, run ${run}: ${asked} ms after the page was asked for (${await drawn})`);
    } finally {
      await browser.close();
    }
  }
}

async function benchBusiestMoment() {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport(Phone);
    const client = await page.target().createCDPSession();
    await open(page, new URL('glimmerhop-bench.html', url).href);
    await playLevel(page, client);
    for (const next of BenchWords) {
      await spellByTouch(page, client, next);
      await until(page, `${next} found`, (d) => d.wordsFound.includes(next) || d.extraWords.includes(next));
      await frames(page, 90);
    }
    const last = await dragAcross(page, client, BenchLastWord);
    const centre = (await wheelSlots(page)).reduce(
      (sum, slot, _, all) => ({ x: sum.x + slot.x / all.length, y: sum.y + slot.y / all.length }),
      { x: 0, y: 0 },
    );
    const radius = Math.hypot(last.x - centre.x, last.y - centre.y);
    await frameTimes(page);
    const released = Date.now();
    await touch(client, 'touchEnd', last);
    await frames(page, 1);
    await touch(client, 'touchStart', last);
    // The finger goes round as fast as the desktop's, by the clock: the page's frames run
    // on while each touch is on its way.
    for (let elapsed = 0; elapsed < MomentMilliseconds; elapsed = Date.now() - released) {
      const angle = (elapsed / (1000 / 60)) * 0.08;
      await touch(client, 'touchMove', { x: centre.x + Math.cos(angle) * radius, y: centre.y + Math.sin(angle) * radius });
    }
    const moment = await frameTimes(page);
    await touch(client, 'touchEnd', last);
    const seen = await dump(page);
    if (!seen.dialogs.length) throw new Error(`the level's end never came: ${JSON.stringify(seen)}`);
    console.log(
      `busiest moment in the browser: ${moment.frames} frames, median ${moment.median.toFixed(2)} ms, ` +
        `worst ${moment.worst.toFixed(2)} ms (step, draw and present)`,
    );
  } finally {
    await browser.close();
  }
}

if (benchMode) {
  (async () => {
    try {
      await benchFirstFrame();
      await benchBusiestMoment();
    } catch (error) {
      console.error(`web bench failed: ${error.message}`);
      process.exit(1);
    }
    process.exit(0);
  })();
}

(async () => {
  if (benchMode) return;
  const browser = await launch();
  let failed = false;
  try {
    const page = await browser.newPage();
    page.on('console', (message) => console.log(`page: ${message.text()}`));
    await page.setViewport(Phone);

    const client = await page.target().createCDPSession();
    const pictures = [];
    page.on('requestfinished', (request) => {
      const picture = /\/assets\/Images\/Backgrounds\/([^/?]+)\.png/.exec(request.url());
      if (picture) pictures.push(picture[1]);
    });
    const transfer = await countTransfer(page);
    console.log(`first frame ${await open(page)} ms after the page was asked for`);
    const before = await transfer.stop();
    console.log(
      `before the first frame: ${(before.bytes / 1024).toFixed(0)} KiB from the network in ` +
        `${before.files.length} files`,
    );
    // The pictures are not in the page's data: each is fetched from the site when first shown.
    const start = await shownPicture(page);
    if (!pictures.includes(start))
      throw new Error(`the start picture ${start} was not fetched: ${pictures.join(' ')}`);
    console.log(`the start picture ${start} was fetched after the first frame and shown`);
    await frames(page, 30);
    await page.screenshot({ path: `${shots}home-${sizeOf(Phone)}.png` });

    await playLevel(page, client);
    await spellByTouch(page, client, word);
    await until(page, `${word} found by touch`, found);
    await frames(page, 30);
    await page.screenshot({ path: `${shots}word-${sizeOf(Phone)}.png` });
    console.log(`${word} found by touch`);
    // The meanings are not in the page's data either: the first card fetches them.
    const meanings = () => page.evaluate(() => Module.FS.analyzePath('/assets/Data/meanings.txt').exists);
    if (await meanings()) throw new Error('the meanings came before any card opened');
    await page.keyboard.press('?');
    for (let i = 0; i < 600 && !(await meanings()); ++i) await frames(page, 2);
    if (!(await meanings())) throw new Error('the first card did not fetch the meanings');
    await frames(page, 5);
    await point(page, 'MeaningCard/Card');
    await page.keyboard.press('Escape');
    await frames(page, 5);
    console.log('the first card fetched the meanings');
    await page.setViewport(TallPhone);
    await frames(page, 10);
    await page.screenshot({ path: `${shots}word-${sizeOf(TallPhone)}.png` });

    // The canvas follows the page's size; the game letter-boxes inside it.
    await page.setViewport({ ...Phone, width: 360, height: 640 });
    await frames(page, 5);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, pageWidth: innerWidth, pageHeight: innerHeight };
    });
    if (canvas.width !== canvas.pageWidth || canvas.height !== canvas.pageHeight)
      throw new Error(`the canvas does not fill the page: ${JSON.stringify(canvas)}`);

    // Written out after the save; the reload, at the new size, reads it back.
    await frames(page, 10);
    await open(page);
    await playLevel(page, client);
    await until(page, `${word} still found after a reload`, found);
    console.log(`${word} still found after a reload`);
    await page.setViewport(Phone);

    const second = await browser.newPage();
    await second.setViewport(Phone);
    const refused = consoleLine(second, 'already open in another tab');
    await second.goto(url, { waitUntil: 'load' });
    await within(20000, refused, 'a second tab refusing the open save');
    const started = await second.evaluate(() => {
      try {
        return Module.ccall('glimmerhop_dump', 'string', [], []) !== '';
      } catch (notRunning) {
        return false;
      }
    });
    if (started) throw new Error('the second tab started the game on the same save');
    const told = await second.$eval('#status', (line) => line.textContent);
    if (!told.includes('already open in another tab'))
      throw new Error(`the second tab says "${told}"`);
    // Leaving the page is when a tab writes out what it holds: told so, and given the frames
    // to do it before it goes.
    await second.evaluate(() => dispatchEvent(new PageTransitionEvent('pagehide')));
    await frames(second, 30);
    await second.goto('about:blank');
    await second.close();
    // Closing the tab that waited leaves the save as the first tab wrote it.
    await open(page);
    await playLevel(page, client);
    await until(page, `${word} still found after a second tab closed`, found);
    console.log('a second tab waits for the first and leaves its save alone');

    // A damaged stored save: kept aside as on the desktop, and the game starts afresh.
    await page.evaluate(
      () =>
        new Promise((resolve, reject) => {
          Module.FS.writeFile('/data/GameState.data', 'not a save');
          Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
        }),
    );
    await open(page);
    await playLevel(page, client);
    await until(page, 'a fresh level after a damaged save', (d) => d.wordsFound.length === 0);
    const kept = await page.evaluate(() => Module.FS.readdir('/data'));
    if (!kept.includes('GameState.data.bad'))
      throw new Error(`the damaged save was not kept aside: ${kept.join(' ')}`);
    console.log('a damaged stored save is kept aside and the game starts afresh');

    await page.evaluate(() => navigator.serviceWorker.ready);
    if (!(await page.evaluate(() => navigator.serviceWorker.controller !== null)))
      throw new Error('no offline copy looks after the page');
    await page.setOfflineMode(true);
    await page.setViewport(TallPhone);
    await open(page);
    await until(page, 'the home screen offline', (d) => d.screen === 'home');
    await frames(page, 30);
    await page.screenshot({ path: `${shots}home-${sizeOf(TallPhone)}.png` });
    await playLevel(page, client);
    console.log('plays with the network gone');
  } catch (error) {
    console.error(`web check failed: ${error.message}`);
    failed = true;
  } finally {
    await browser.close();
  }
  process.exit(failed ? 1 : 0);
})();
