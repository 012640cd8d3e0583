// Debian's Chromium, headless, with WebGL on SwiftShader and nothing that talks to the network.
import { chromium } from 'playwright-core';

export const CHROMIUM = process.env.TINY_OVEN_CHROMIUM ?? '/usr/bin/chromium';

const FLAGS = [
  '--enable-unsafe-swiftshader', // WebGL in software where no GPU is
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-quic',
  '--no-first-run',
  '--disable-default-apps',
  // A hidden tab keeps its frames: the tests hide the page themselves.
  '--disable-background-timer-throttling',
  '--disable-renderer-backgrounding',
  '--disable-backgrounding-occluded-windows',
];

export function launch() {
  // Chromium's sandbox refuses to start as root.
  const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args: FLAGS, chromiumSandbox: !asRoot });
}
