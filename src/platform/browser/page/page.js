// The page: the program's screen in a terminal (xterm.js), the keys typed on it, and the runs,
// one after another, each a fresh instance of the program (createUmova, from umova.js), as a
// fresh process would be.
(function () {
  'use strict';

  // The PC's sixteen colours, by the PC's colour numbers (1 blue, 4 red, 6 brown, 8 dark grey).
  const PC_COLOURS = [
    '#000000', '#0000AA', '#00AA00', '#00AAAA', '#AA0000', '#AA00AA', '#AA5500', '#AAAAAA',
    '#555555', '#5555FF', '#55FF55', '#55FFFF', '#FF5555', '#FF55FF', '#FFFF55', '#FFFFFF',
  ];
  // The terminal's colours in its own order (1 red, 4 blue): the renderer sends each PC colour
  // as its number there, so these hold the PC's colours. Its default colours are the PC's
  // attribute 07h, light grey on black.
  const ANSI_NAMES = ['black', 'red', 'green', 'yellow', 'blue', 'magenta', 'cyan', 'white'];
  const PC_OF_ANSI = [0, 4, 2, 6, 1, 5, 3, 7];
  // A monochrome display shows its intensities in its phosphor's one colour.
  const MONO_COLOURS = ['#000000', '#22AA44', '#33DD55', '#66FF88'];

  function colourTheme() {
    const theme = { foreground: PC_COLOURS[7], background: PC_COLOURS[0], cursor: PC_COLOURS[7] };
    ANSI_NAMES.forEach((name, ansi) => {
      const pc = PC_OF_ANSI[ansi];
      theme[name] = PC_COLOURS[pc];
      theme['bright' + name[0].toUpperCase() + name.slice(1)] = PC_COLOURS[pc + 8];
    });
    return theme;
  }

  function monoTheme() {
    const [black, dim, normal, bright] = MONO_COLOURS;
    const theme = { foreground: normal, background: black, cursor: normal };
    ANSI_NAMES.forEach((name, ansi) => {
      theme[name] = ansi === 0 ? black : normal;
      theme['bright' + name[0].toUpperCase() + name.slice(1)] = ansi === 0 ? dim : bright;
    });
    return theme;
  }

  // The screens a PC may start the program on: the video mode, its shape, and whether the
  // adapter tells its row count (an EGA or a VGA does; a CGA and a monochrome adapter do not).
  const SCREENS = {
    '80x25': { mode: 3, columns: 80, rows: 25, adapterReportsRows: true },
    '40x25': { mode: 1, columns: 40, rows: 25, adapterReportsRows: false },
    '80x25-mono': { mode: 7, columns: 80, rows: 25, adapterReportsRows: false },
    '80x43': { mode: 3, columns: 80, rows: 43, adapterReportsRows: true },
    '80x50': { mode: 3, columns: 80, rows: 50, adapterReportsRows: true },
    // A graphics screen, which the program switches to 80 × 25 colour text as it starts.
    '320x200': { mode: 4, columns: 40, rows: 25, adapterReportsRows: false },
  };

  // The modifier bits that the program reads (platform/browser/key_events.h).
  const KEY_SHIFT = 1, KEY_CTRL = 2, KEY_ALT = 4, KEY_META = 8, KEY_ALT_GRAPH = 16;
  // Keys that only modify others.
  const MODIFIER_KEYS = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'Hyper',
                                 'Super', 'CapsLock', 'NumLock', 'Fn', 'FnLock', 'Symbol']);
  // Keys whose text an input method or a dead key puts together: the text comes through the
  // terminal's input, as a paste does.
  const COMPOSING_KEYS = new Set(['Dead', 'Process', 'Unidentified', 'Compose']);

  const elements = {
    screen: document.getElementById('screen'),
    status: document.getElementById('status'),
    exitCode: document.getElementById('exit-code'),
    report: document.getElementById('report'),
    runAgain: document.getElementById('run-again'),
    screenKind: document.getElementById('screen-kind'),
  };

  const terminal = new Terminal({
    cols: 80,
    rows: 25,
    scrollback: 0,
    cursorBlink: true,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
    fontSize: 16,
    theme: colourTheme(),
  });
  terminal.open(elements.screen);

  let run = null;  // the run under way, or the one that ended last
  let runs = 0;     // started so far
  let audio = null;

  function modifiersOf(event) {
    return (event.shiftKey ? KEY_SHIFT : 0) | (event.ctrlKey ? KEY_CTRL : 0) |
           (event.altKey ? KEY_ALT : 0) | (event.metaKey ? KEY_META : 0) |
           (event.getModifierState && event.getModifierState('AltGraph') ? KEY_ALT_GRAPH : 0);
  }

  // Keys that the browser keeps: those with the system's own modifier, pasting, and the keys
  // to reload the page, to show it on the full screen and to open the developer tools.
  function leftToBrowser(event) {
    const key = event.key;
    if (event.metaKey) return true;
    if (key === 'F5' || key === 'F11' || key === 'F12') return true;
    if (event.ctrlKey && !event.altKey && (key === 'v' || key === 'V' || key === 'r' || key === 'R')) {
      return true;
    }
    return event.shiftKey && key === 'Insert';
  }

  function queueKey(thisRun, key, code, modifiers) {
    if (thisRun.ended) return;
    thisRun.keys.push({ key: key, code: code, modifiers: modifiers });
    const wake = thisRun.wake;
    thisRun.wake = null;
    if (wake) wake();
  }

  // Typed text (a paste, or what an input method put together): each character a key, a line
  // end (CR, LF or CR LF) an Enter, a tab a Tab.
  function queueText(thisRun, text) {
    for (let i = 0; i < text.length; ++i) {
      const c = text[i];
      if (c === '\r' || c === '\n') {
        if (c === '\r' && text[i + 1] === '\n') ++i;
        queueKey(thisRun, 'Enter', 'Enter', 0);
      } else if (c === '\t') {
        queueKey(thisRun, 'Tab', 'Tab', 0);
      } else if (c >= ' ') {
        const codePoint = text.codePointAt(i);
        const character = String.fromCodePoint(codePoint);
        i += character.length - 1;
        queueKey(thisRun, character, '', 0);
      }
    }
  }

  elements.screen.addEventListener('keydown', (event) => {
    if (event.isComposing || COMPOSING_KEYS.has(event.key)) return;
    event.stopPropagation();  // the terminal's own keyboard handling stays out
    if (leftToBrowser(event)) return;
    event.preventDefault();
    if (!run || run.ended) {
      if (event.key === 'Enter' && !event.repeat) startRun();
      return;
    }
    if (MODIFIER_KEYS.has(event.key)) return;
    queueKey(run, event.key, event.code, modifiersOf(event));
  }, true);

  terminal.onData((text) => {
    if (run && !run.ended) queueText(run, text);
  });

  // The PC's speaker: a short tone, and the screen's frame flashes.
  terminal.onBell(() => {
    elements.screen.classList.remove('bell');
    void elements.screen.offsetWidth;
    elements.screen.classList.add('bell');
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 896;
      volume.gain.value = 0.04;
      tone.connect(volume).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.15);
    } catch (error) {
      // No sound to be had: the flash is the bell.
    }
  });

  // What the program calls of the page (platform/browser/page_library.js). A run that is no
  // longer the current one (a new run has started) shows nothing.
  function pageFor(thisRun, screen) {
    const current = () => run === thisRun;
    return {
      screen: () => Object.assign({ attribute: startAttribute }, screen),
      show: (bytes) => { if (current()) terminal.write(bytes); },
      resize: (columns, rows) => { if (current()) terminal.resize(columns, rows); },
      output: (fd, bytes) => {
        const text = String.fromCharCode.apply(null, bytes);
        if (fd !== 1) {
          console.error(text);
          return;
        }
        // As on the PC, standard output goes to the screen at the cursor.
        if (current()) terminal.write(bytes);
        thisRun.output += text;
        if (current()) elements.report.value = thisRun.output.replace(/\r?\n$/, '');
      },
      keysWaiting: () => thisRun.keys.length > 0,
      whenKeys: (wake) => { thisRun.wake = wake; },
      takeKey: () => thisRun.keys.shift() || null,
    };
  }

  // The run's end is shown once the terminal has drawn all that the run wrote (the terminal
  // draws what it is given a little later).
  function showEnd(thisRun, status, exitCode) {
    if (thisRun.ended) return;
    thisRun.ended = true;
    thisRun.exitCode = exitCode;
    terminal.write('', () => {
      thisRun.endShown = true;
      if (run !== thisRun) return;
      elements.status.textContent = status;
      elements.exitCode.value = exitCode === null ? '–' : String(exitCode);
      elements.runAgain.disabled = false;
    });
  }

  function startRun() {
    const screen = SCREENS[elements.screenKind.value] || SCREENS['80x25'];
    const thisRun = { number: ++runs, keys: [], wake: null, ended: false, endShown: false,
                      exitCode: null, output: '' };
    run = thisRun;
    terminal.reset();
    terminal.options.theme = screen.mode === 7 ? monoTheme() : colourTheme();
    terminal.resize(screen.columns, screen.rows);
    elements.status.textContent = 'Running';
    elements.exitCode.value = '–';
    elements.report.value = '';
    elements.runAgain.disabled = true;
    terminal.focus();
    createUmova({
      umovaPage: pageFor(thisRun, screen),
      onExit: (code) => {
        showEnd(thisRun, 'Ended: press Enter or Run again for a new run', code);
      },
      onAbort: (what) => {
        showEnd(thisRun, 'The program failed (' + what + '): press Enter or Run again', null);
      },
    }).catch((error) => {
      showEnd(thisRun, 'The program could not start (' + error + ')', null);
    });
  }

  elements.runAgain.addEventListener('click', startRun);
  elements.screenKind.addEventListener('change', startRun);
  elements.screen.addEventListener('mousedown', () => terminal.focus());

  // ?screen=40x25 and the like start on that screen; ?attribute=1E gives its cells that
  // attribute (yellow on blue) when the program starts, as a screen left so by the program
  // before would, and the program writes in it.
  const asked = new URLSearchParams(location.search);
  if (SCREENS[asked.get('screen')]) elements.screenKind.value = asked.get('screen');
  const startAttribute = /^[0-9A-Fa-f]{1,2}$/.test(asked.get('attribute') || '')
      ? parseInt(asked.get('attribute'), 16) : 0x07;

  // For scripts and the tests: the terminal, and the run under way or ended last.
  window.umovaPage = {
    terminal: terminal,
    get run() { return run; },
    startRun: startRun,
  };

  startRun();
})();
