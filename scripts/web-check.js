// Opens the web build in headless Chromium at a phone's size, waits for the game to report
// its first drawn frame on the console, and keeps a screenshot.
//
//   node scripts/web-check.js URL SCREENSHOT.png
// Needs puppeteer-core (scripts/web.sh --check installs it under build/) and the Debian
// browser at /usr/bin/chromium, or the one CHROMIUM names.
'use strict';
const puppeteer = require('puppeteer-core');

const [url, screenshot] = process.argv.slice(2);
if (!url || !screenshot) {
  console.error('usage: node scripts/web-check.js URL SCREENSHOT.png');
  process.exit(2);
}

(async () => {
  // WebGL in software: headless machines have no GPU.
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
  });
  let failed = false;
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    const firstFrame = new Promise((resolve, reject) => {
      page.on('console', (message) => {
        const text = message.text();
        console.log(`page: ${text}`);
        if (text.includes('first frame drawn')) resolve(text);
        if (text.includes('cannot start')) reject(new Error(text));
      });
      page.on('pageerror', (error) => reject(error));
    });
    const timeout = new Promise((_, reject) =>
      setTimeout(() => reject(new Error('no first frame within 60 s')), 60000));
    const opened = Date.now();
    await page.goto(url, { waitUntil: 'load' });
    await Promise.race([firstFrame, timeout]);
    console.log(`first frame ${Date.now() - opened} ms after the page was asked for`);
    // Two animation frames more, so the presented picture is the one captured.
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    await page.screenshot({ path: screenshot });
    console.log(`screenshot: ${screenshot}`);
  } catch (error) {
    console.error(`web check failed: ${error.message}`);
    failed = true;
  } finally {
    await browser.close();
  }
  process.exit(failed ? 1 : 0);
})();
