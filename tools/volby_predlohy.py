#!/usr/bin/env python3
"""Writes the election templates of DEFAULT/REPORT from the masters below: the 42 voters' lists
ZoznVol[U]_V<k>[_PV|_PS].pts, the 42 notices VOzn_{SJ,M1,M2}_V<k>_{pozadie,bezpoz}.pts, the copy
of a voters' list Volici_Opis.pts and, with --pictures, the notices' background pictures
VOzn_{SJ,M1}_V<k>_pozadie.jpg (ImageMagick's convert).

Run from the repository root:  python3 tools/volby_predlohy.py [--pictures]
"""
import os
import subprocess
import sys
from xml.sax.saxutils import escape

OUT = os.path.join('DEFAULT', 'REPORT')

KINDS = {
    1: ('Voľby do Národnej rady Slovenskej republiky', 'volieb do Národnej rady Slovenskej republiky'),
    2: ('Voľby do orgánov samosprávy obcí', 'volieb do orgánov samosprávy obcí'),
    3: ('Voľby do orgánov samosprávnych krajov', 'volieb do orgánov samosprávnych krajov'),
    4: ('Voľba prezidenta Slovenskej republiky', 'voľby prezidenta Slovenskej republiky'),
    5: ('Voľby do Európskeho parlamentu', 'volieb do Európskeho parlamentu'),
    6: ('Referendum', 'referenda'),
    7: ('Miestne referendum', 'miestneho referenda'),
}


def t(x, y, w, h, text, size=9, **attrs):
    extra = ''.join(' %s="%s"' % (k, v) for k, v in attrs.items())
    return '<text x="%g" y="%g" w="%g" h="%g" size="%g"%s>%s</text>' % (x, y, w, h, size, extra, escape(text))


def f(x, y, w, h, field, size=9, **attrs):
    extra = ''.join(' %s="%s"' % (k, v) for k, v in attrs.items())
    return '<field x="%g" y="%g" w="%g" h="%g" size="%g" field="%s"%s/>' % (x, y, w, h, size, field, extra)


def line(x1, y1, x2, y2, pen=0.1):
    return '<line x1="%g" y1="%g" x2="%g" y2="%g" pen="%g"/>' % (x1, y1, x2, y2, pen)


def section(kind, index, height, items, **attrs):
    extra = ''.join(' %s="%s"' % (k, v) for k, v in attrs.items())
    body = '\n'.join('    ' + i for i in items)
    return '  <section kind="%s" index="%d" height="%g"%s>\n%s\n  </section>' % (kind, index, height, extra, body)


def zoznam(kind, street, suffix):
    """A voters' list: section 2 holds the voter rows (the blank form leaves them out)."""
    landscape = suffix == '_PS'
    signature = suffix in ('_PV', '_PS')
    width = 267 if landscape else 180
    referendum = kind in (6, 7)
    title = 'Zoznam oprávnených občanov' if referendum else 'Zoznam voličov'
    if street:
        title = ('Uličný ' + title[0].lower() + title[1:])
    # Columns: number of the row on the page is left to the clerk; name, birth date, address,
    # certificate mark, and the signature column when asked.
    cols = [('Priezvisko, meno, titul', 0, 0.34), ('Dátum nar.', 0, 0.12), ('Adresa trvalého pobytu', 0, 0.34),
            ('Pozn.', 0, 0.07)]
    if signature:
        cols = [(n, 0, r * 0.78) for n, _, r in cols] + [('Podpis voliča', 0, 0.22)]
    xs, x = [], 0.0
    for name, _, ratio in cols:
        w = round(width * ratio, 1)
        xs.append((name, x, w))
        x += w
    head = [t(0, 0, width, 5, '{P:1} {P:2}', 9),
            t(0, 5, width, 8, title, 14, bold='yes'),
            t(0, 13, width, 6, '%s dňa {P:4}' % KINDS[kind][0], 10)]
    page = [t(0, 0, width / 2, 6, 'Volebný okrsok č. {F:Okrsok}', 10, bold='yes'),
            t(width / 2, 0, width / 2, 6, 'Strana {PAGE}', 9, align='right')]
    page += ['<rect x="0" y="7" w="%g" h="7" pen="0.2" fill="#e8e8e8"/>' % width]
    page += [t(px + 1, 7, pw - 2, 7, name, 8, bold='yes', valign='middle') for name, px, pw in xs]
    row_h = 9 if signature else 6
    detail = [f(xs[0][1] + 1, 0, xs[0][2] - 2, row_h, 'Pr_Meno', 9, valign='middle'),
              f(xs[1][1] + 1, 0, xs[1][2] - 2, row_h, 'DatNar', 9, valign='middle'),
              t(xs[2][1] + 1, 0, xs[2][2] - 2, row_h, '{F:AdresaTlac}', 8, valign='middle'),
              '<check x="%g" y="%g" w="4" h="4" field="VPreukaz" value="1"/>' % (xs[3][1] + 2, (row_h - 4) / 2),
              line(0, row_h, width, row_h)]
    for _, px, _ in xs[1:]:
        detail.append(line(px, 0, px, row_h))
    sections = [section('report-header', 0, 21, head), section('page-header', 1, 15, page)]
    if street:
        group = section('group-header', 3, 8, [f(0, 1, width, 6, 'NazUlica', 10, bold='yes')])
        sections.append('  <group key="NazUlica">\n%s\n  </group>' % group)
    sections.append(section('detail', 2, row_h, detail))
    # Voters added on the election day: empty ruled rows (also the whole body of the blank form).
    extra = [t(0, 1, width, 6, 'Dodatok - voliči dopísaní v deň %s' % ('hlasovania' if referendum else 'volieb'), 9,
               bold='yes')]
    for i in range(12):
        y = 8 + (i + 1) * row_h
        extra.append(line(0, y, width, y))
    sections.append(section('report-footer', 5, 8 + 12 * row_h + 2, extra))
    foot = [line(0, 1, width, 1, 0.2), t(0, 2, width, 5, 'Vytlačené {DATE}', 7),
            t(0, 2, width, 5, 'Strana {PAGE} z {PAGES}', 7, align='right')]
    sections.append(section('page-footer', 6, 8, foot))
    orient = 'landscape' if landscape else 'portrait'
    comment = ('Zoznam voličov, druh volieb %d%s: riadky z pohľadu voličov (Pr_Meno, DatNar, AdresaTlac (tlačená '
               'adresa), NazUlica, Okrsok, VPreukaz, ...); sekcia 2 sú riadky voličov (prázdny zoznam ju vynechá); '
               'parametre 1 štatút, 2 názov obce, 3 čísla bytov (1/0), 4 dátum volieb.') % (
                   kind, ', uličný' if street else '')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!-- %s -->\n<report title="%s - %s">\n'
            '  <page size="A4" orientation="%s" left="15" top="12" right="15" bottom="12"/>\n%s\n</report>\n') % (
                escape(comment), escape(title), escape(KINDS[kind][0]), orient, '\n'.join(sections))


def params_of(kind):
    """Positions of the notice's parameters by kind."""
    p = {'nazov': 1, 'cas1k': 2, 'skl': 3, 'slovom': 4}
    n = 5
    if kind == 3:
        p['kraj'] = n
        n += 1
    if kind == 4:
        p['slovom2k'] = n
        p['cas2k'] = n + 1
        n += 2
    p['datum1k'] = n
    n += 1
    if kind == 4:
        p['datum2k'] = n
        n += 1
    p['nazov2'], p['peciatka'], p['podpis'] = n, n + 1, n + 2
    return p


def oznamenie(form, kind, mode):
    """One household a page; the static texts of the sheet are the background picture."""
    men = form != 'SJ'
    s = '_Men' if men else ''
    p = params_of(kind)
    picture = 'VOzn_%s_V%d_pozadie.jpg' % ('SJ' if form == 'SJ' else 'M1', kind)
    when = 'Dňa {P:%d} od {P:%d} hod. do 22.00 hod.' % (p['slovom'], p['cas1k'])
    items = [
        # Addressee.
        t(100, 40, 80, 6, '{F:TitulPred} {F:Meno} {F:Priezv} {F:TitulZa}', 11, bold='yes'),
        t(100, 47, 80, 12, '{F:TP_Adresa%s}' % s, 10, wrap='yes', valign='top'),
        t(100, 59, 80, 6, '{F:TP_PSC} {F:TP_Obec%s}' % s, 10),
        # Time of the vote.
        t(20, 112, 160, 7, when, 11, bold='yes', align='center'),
    ]
    if kind == 3:
        items.append(t(20, 104, 160, 7, '{P:%d} samosprávneho kraja' % p['kraj'], 11, align='center'))
    if kind == 4:
        items.append(t(20, 120, 160, 7, 'Prípadné 2. kolo: {P:%d} od {P:%d} hod. do 22.00 hod.' % (
            p['slovom2k'], p['cas2k']), 10, align='center'))
    items += [
        # Polling station of the voter's district.
        t(20, 140, 160, 7, 'Volebný okrsok č. {F:Okrsok}', 11, bold='yes'),
        t(20, 148, 160, 7, '{F:NazVolM%s}' % s, 11),
        t(20, 155, 160, 7, '{F:VM_Adresa%s}' % s, 10),
        t(20, 162, 160, 7, '{F:VM_PSC} {F:VM_Obec%s}' % s, 10),
        # Place and date, stamp and signature.
        t(20, 215, 100, 6, 'V {P:%d} dňa {P:%d}' % (p['skl'], p['datum1k']), 10),
        '<picture x="70" y="225" w="35" h="35" param="%d"/>' % p['peciatka'],
        '<picture x="125" y="225" w="45" h="20" param="%d"/>' % p['podpis'],
        t(115, 250, 65, 5, 'starosta {P:%d}' % p['nazov2'], 9, align='center'),
    ]
    if kind == 4:
        items.append(t(20, 221, 100, 6, '2. kolo: {P:%d}' % p['datum2k'], 9))
    det = section('detail', 3, 270, items, **{'per-sheet': '1'})
    printed = 'yes' if mode == 'pozadie' else 'no'
    forms = {'SJ': 'v štátnom jazyku', 'M1': 'v jazyku národnostnej menšiny (#1)',
             'M2': 'v jazyku národnostnej menšiny (#2)'}
    comment = ('Oznámenie o čase a mieste konania %s %s, %s: jedna domácnosť na stranu; údaje z tabuľky temp01; '
               'parametre: %s.') % (KINDS[kind][1], forms[form], 'na čistý papier s pozadím' if mode == 'pozadie'
                                    else 'do originálneho tlačiva',
                                    ', '.join('%d %s' % (v, k) for k, v in sorted(p.items(), key=lambda i: i[1])))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!-- %s -->\n<report title="Oznámenie - %s (%s)">\n'
            '  <page size="A4" orientation="portrait" left="0" top="0" right="0" bottom="0"/>\n'
            '  <background file="%s" print="%s"/>\n%s\n</report>\n') % (
                escape(comment), escape(KINDS[kind][0]), form, picture, printed, det)


def opis():
    head = [t(0, 0, 180, 5, '{P:1} {P:2}', 9), t(0, 5, 180, 8, '{P:4}', 14, bold='yes'),
            t(0, 13, 180, 6, '{P:3}', 10), t(0, 19, 180, 5, '{P:5}', 8, italic='yes')]
    cols = [('Priezvisko a meno', 0, 60, 'Pr_Meno'), ('RČ', 60, 22, 'RC'), ('Časť obce / obec', 82, 35, 'CObce_Obec'),
            ('Súp.č.', 117, 12, 'CisDomu'), ('Ulica a or. číslo', 130, 40, 'Adresa'), ('Okr.', 170, 10, 'Okrsok')]
    page = ['<rect x="0" y="1" w="180" h="7" pen="0.2" fill="#e8e8e8"/>']
    page += [t(x + 1, 1, w - 1, 7, n, 8, bold='yes', valign='middle') for n, x, w, _ in cols]
    det = [f(x + 1, 0, w - 1, 5, fld, 8) for _, x, w, fld in cols] + [line(0, 5, 180, 5)]
    foot = [line(0, 1, 180, 1, 0.3), t(0, 2, 50, 6, 'Počet záznamov:', 10, bold='yes'),
            '<aggregate x="50" y="2" w="30" h="6" size="10" bold="yes" function="count"/>']
    pf = [line(0, 1, 180, 1, 0.2), t(0, 2, 90, 5, 'Vytlačené {DATE}', 7),
          t(90, 2, 90, 5, 'Strana {PAGE} z {PAGES}', 7, align='right')]
    body = '\n'.join([section('report-header', 0, 25, head), section('page-header', 1, 9, page),
                      section('detail', 2, 5, det), section('report-footer', 3, 10, foot),
                      section('page-footer', 4, 8, pf)])
    comment = ('Opis zoznamu voličov: riadky zoznamu (Pr_Meno, RC, CObce_Obec, CisDomu, Adresa, Okrsok); parametre 1 '
               'štatút, 2 názov obce, 3 voľby s dátumom, 4 názov opisu, 5 podmnožina pri filtri.')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!-- %s -->\n<report title="Opis zoznamu voličov">\n'
            '  <page size="A4" orientation="portrait" left="15" top="12" right="15" bottom="12"/>\n%s\n</report>\n') % (
                escape(comment), body)


def picture(form, kind):
    """The printed sheet: the title, the labels and the frames the data is placed in (100 dpi)."""
    dpmm = 100 / 25.4
    def px(mm):
        return int(round(mm * dpmm))
    title = 'OZNÁMENIE' if form == 'SJ' else 'OZNÁMENIE / ÉRTESÍTÉS'
    draw = [
        '-fill', 'none', '-stroke', '#404040', '-strokewidth', '2',
        '-draw', 'rectangle %d,%d %d,%d' % (px(10), px(10), px(200), px(287)),
        '-draw', 'rectangle %d,%d %d,%d' % (px(95), px(35), px(190), px(68)),
        '-draw', 'rectangle %d,%d %d,%d' % (px(15), px(135), px(195), px(172)),
        '-stroke', 'none', '-fill', '#202020', '-font', 'DejaVu-Sans-Bold', '-pointsize', '22',
        '-draw', "text %d,%d '%s'" % (px(70), px(90), title),
        '-font', 'DejaVu-Sans', '-pointsize', '12',
        '-draw', "text %d,%d 'o čase a mieste konania %s'" % (px(30), px(98), KINDS[kind][1]),
        '-pointsize', '10',
        '-draw', "text %d,%d 'Adresát:'" % (px(97), px(38)),
        '-draw', "text %d,%d 'Voľby sa konajú:'" % (px(20), px(110)),
        '-draw', "text %d,%d 'Miesto konania volieb:'" % (px(18), px(138)),
        '-draw', "text %d,%d 'Volič preukáže svoju totožnosť preukazom totožnosti.'" % (px(20), px(185)),
        '-draw', "text %d,%d 'pečiatka'" % (px(78), px(265)),
    ]
    name = os.path.join(OUT, 'VOzn_%s_V%d_pozadie.jpg' % (form, kind))
    subprocess.run(['convert', '-size', '%dx%d' % (px(210), px(297)), 'xc:#fdfcf6'] + draw +
                   ['-quality', '70', '-strip', name], check=True)


def write(name, text):
    with open(os.path.join(OUT, name), 'w', encoding='utf-8', newline='\n') as out:
        out.write(text)


def main():
    for kind in KINDS:
        for street in (False, True):
            for suffix in ('', '_PV', '_PS'):
                write('ZoznVol%s_V%d%s.pts' % ('U' if street else '', kind, suffix), zoznam(kind, street, suffix))
        for form in ('SJ', 'M1', 'M2'):
            for mode in ('pozadie', 'bezpoz'):
                write('VOzn_%s_V%d_%s.pts' % (form, kind, mode), oznamenie(form, kind, mode))
        if '--pictures' in sys.argv:
            for form in ('SJ', 'M1'):
                picture(form, kind)
    write('Volici_Opis.pts', opis())


if __name__ == '__main__':
    main()
