// Plays a table of review histories through ts-fsrs (the FSRS authors'
// reference) with the program's settings and prints, for every answer, the
// four outcomes it offers, for fsrs_differential to compare with ours.
//
// Each history starts from a new card at 2026-01-05 10:00 UTC and gives each
// answer as a rating and when it comes: at the card's due time, or a number
// of minutes, hours or days after the answer before. ts-fsrs counts days
// between UTC dates: the comparer maps its instants onto local days.
//
// Output, one line each:
//   history <name> <retention>
//   answer <time ms> <rating>
//   outcome <rating> <state> <step> <stability> <difficulty> <scheduled days> <due ms>
import { createEmptyCard, fsrs } from 'ts-fsrs'

const schedulers = new Map()
function scheduler(retention) {
  if (!schedulers.has(retention)) {
    schedulers.set(retention, fsrs({
      request_retention: retention, maximum_interval: 36500, enable_fuzz: false, enable_short_term: true,
      learning_steps: ['1m', '10m'], relearning_steps: ['10m'],
    }))
  }
  return schedulers.get(retention)
}

const minute = 60000, hour = 60 * minute, day = 24 * hour
const start = Date.UTC(2026, 0, 5, 10, 0, 0)

// [rating, when]: 'due', or { m | h | d: count } after the answer before.
const D = 'due'
const histories = [
  ['published', 0.9, [3, 3, 3, 3, 3, 3, 1, 1, 3, 3, 3, 3, 3].map((r) => [r, D])],
  ['easy to the longest interval', 0.9, Array.from({ length: 16 }, () => [4, D])],
  ['good to the longest interval at 0.97', 0.97, Array.from({ length: 30 }, () => [3, D])],
  ['long gaps', 0.9, [[3, D], [3, D], [3, { d: 4000 }], [2, { d: 20000 }], [1, { d: 36000 }], [3, { d: 3 }], [4, { d: 9000 }]]],
  ['lapses', 0.9, [[4, D], [1, D], [1, { m: 3 }], [2, { m: 10 }], [1, { m: 20 }], [3, { m: 15 }], [1, D], [4, { m: 5 }], [1, D], [3, D]]],
  ['same day reviews', 0.9, [[3, D], [3, D], [3, { m: 30 }], [4, { h: 2 }], [2, { h: 3 }], [1, { h: 1 }], [3, { m: 11 }], [3, { h: 1 }]]],
  ['learning across days', 0.9, [[1, D], [2, { d: 2 }], [3, { d: 1 }], [1, D], [2, { d: 5 }], [4, { d: 1 }]]],
  ['hard in the steps', 0.8, [[2, D], [2, D], [3, D], [2, D], [2, D], [3, D], [1, D], [2, D], [2, D], [4, D]]],
  ['early and late', 0.7, [[3, D], [3, D], [3, { d: 1 }], [3, { d: 60 }], [2, { d: 1 }], [4, { h: 20 }], [3, { d: 400 }]]],
  ['every rating after each, 0.85', 0.85, [[1, D], [2, D], [3, D], [4, D], [1, D], [2, D], [3, D], [4, D], [2, D], [2, D], [1, D], [1, D]]],
]

// Every pair and triple of ratings from a new card, each at its due time,
// so every rating meets every state and step.
for (const a of [1, 2, 3, 4]) for (const b of [1, 2, 3, 4]) for (const c of [1, 2, 3, 4]) {
  histories.push([`at due ${a}${b}${c}`, 0.9, [[a, D], [b, D], [c, D], [3, D]]])
}

// Seeded histories: answers at due, early, late, on the same day, after long
// gaps, at every retention the settings allow.
let seed = 20260105
function random() {
  seed = (seed * 1103515245 + 12345) % 2147483648
  return seed / 2147483648
}
const retentions = [0.7, 0.75, 0.8, 0.85, 0.9, 0.93, 0.95, 0.97]
for (let i = 0; i < 160; ++i) {
  const answers = []
  const count = 6 + Math.floor(random() * 14)
  for (let j = 0; j < count; ++j) {
    const rating = 1 + Math.floor(random() * 4)
    const kind = Math.floor(random() * 6)
    const when = kind === 0 ? { m: 1 + Math.floor(random() * 120) } : kind === 1 ? { h: 1 + Math.floor(random() * 30) }
      : kind === 2 ? { d: 1 + Math.floor(random() * 40) } : kind === 3 ? { d: Math.floor(random() * 3000) } : D
    answers.push([rating, when])
  }
  histories.push([`seeded ${i}`, retentions[i % retentions.length], answers])
}

const lines = []
for (const [name, retention, answers] of histories) {
  const f = scheduler(retention)
  let now = start
  let card = createEmptyCard(new Date(now))
  lines.push(`history ${name.replaceAll(' ', '_')} ${retention}`)
  for (const [rating, when] of answers) {
    if (when === D) now = Math.max(now, card.due.getTime())
    else now += (when.m ?? 0) * minute + (when.h ?? 0) * hour + (when.d ?? 0) * day
    lines.push(`answer ${now} ${rating}`)
    const preview = f.repeat(card, new Date(now))
    for (const r of [1, 2, 3, 4]) {
      const c = preview[r].card
      lines.push(`outcome ${r} ${c.state} ${c.learning_steps} ${c.stability} ${c.difficulty} ${c.scheduled_days} ${c.due.getTime()}`)
    }
    card = preview[rating].card
  }
}
console.log(lines.join('\n'))
