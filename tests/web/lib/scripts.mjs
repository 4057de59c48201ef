// Scripts of keys that more than one test plays, for the page and for web_reference alike.
// At this second the first deal at stake 1 is two pairs (2 2 8 8, with 5 at position 4),
// every deal of the run is the same one (the clock stands), and the double-up card is small.
export const seconds = 1_800_000_006;

// From the title as the program starts ("Hiiri" lit): five Spaces reach "Aloita peli".
export const startGame = ['Space', 'Space', 'Space', 'Space', 'Space', 'Enter'];
// Deal, hold the two pairs, draw: 3 marks won at stake 1.
export const winningHand = { deal: ['Space'], holds: ['1', '2', '3', '5'], draw: ['Space'] };
// At stake 5: holding positions 2 and 3 draws nothing that pays.
export const losingHandAt5 = ['Space', '2', '3', 'Space'];

// Taps at the middle of the game screen's buttons and the title's menu buttons.
const buttons = {
  hold1: [81, 415], hold2: [202, 415], hold3: [323, 415], hold4: [444, 415], hold5: [563, 415],
  doubleUp: [64, 458], small: [168, 458], big: [270, 458], bet: [376, 458], collect: [478, 458],
  deal: [581, 458], help: [47, 25],
};
export const tap = (button) => `tap:${buttons[button].join(',')}`;
export const tapMenu = (item) => `tap:134,${289 + 30 * item}`;

// The page's controls (control:ID) are the game's F-keys for the reference.
const controlKeys = { best: 'F1', training: 'F2' };
export const control = (id) => `control:${id}`;
export const forReference = (tokens) =>
  tokens.map((t) => (t.startsWith('control:') ? controlKeys[t.slice(8)] : t));
// The training panel's buttons (src/training/panel.h): draw as held, take the best hold, back.
const panelButtons = [[153, 187], [315, 187], [477, 187]];
export const tapPanel = (i) => `tap:${panelButtons[i].join(',')}`;
