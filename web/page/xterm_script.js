// xterm.js, the script a program's page loads first: the terminal, from the
// npm package's module build (lib/xterm.mjs, bundled smaller than its
// lib/xterm.js: 345 KB against 489, 88 KB against 120 compressed).
import { Terminal } from "@xterm/xterm";
import { hand } from "./scripts.js";

hand({ Terminal });
