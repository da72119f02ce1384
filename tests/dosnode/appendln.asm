; APPENDLN.COM: a BBS node's uploads, for the tests that run ktool beside a
; real DOS program. Assemble with: nasm -f bin -o APPENDLN.COM appendln.asm
;
;   APPENDLN count list
;
; Appends `count` upload entries to the file list `list`, numbered from 1,
; each name beginning with a letter from A to Z in turn (number n gets the
; letter n mod 26), so that the entries do not come in the list's order:
;
;   B000001.ZIP  Uploaded by a DOS node
;   C000002.ZIP  Uploaded by a DOS node
;
; one line at a time, the way a DOS program appends: open the file (create
; it when it is missing), seek to its end, write the one line, close; then
; the next, at full speed, taking no lock. At the end it writes APPENDLN.END
; in the current directory: the number of lines it wrote (6 digits), and
; when a DOS call failed, " error " and the DOS error code (6 digits); CR LF.

cpu 8086
org 100h

%define COMMAND_TAIL 81h

start:
        mov     si, COMMAND_TAIL
        call    skip_blanks
        call    read_number
        mov     [total], ax
        call    skip_blanks
        mov     di, list_name
.copy_name:
        lodsb
        cmp     al, ' '
        je      .named
        cmp     al, 9
        je      .named
        cmp     al, 13
        je      .named
        stosb
        jmp     .copy_name
.named:
        mov     byte [di], 0

next_line:
        mov     ax, [written]
        cmp     ax, [total]
        jae     finished
        inc     ax
        push    ax
        xor     dx, dx
        mov     bx, 26
        div     bx
        add     dl, 'A'
        mov     [line], dl
        pop     ax
        mov     di, line_digits + 5
        call    put_digits

        mov     dx, list_name
        mov     ax, 3D01h               ; open for writing
        int     21h
        jnc     .opened
        cmp     ax, 2                   ; file not found: create it
        jne     failed
        mov     dx, list_name
        mov     ah, 3Ch
        xor     cx, cx
        int     21h
        jc      failed
.opened:
        mov     bx, ax
        mov     ax, 4202h               ; seek to the end
        xor     cx, cx
        xor     dx, dx
        int     21h
        jc      failed_open
        mov     dx, line
        mov     cx, LINE_LENGTH
        mov     ah, 40h                 ; write the one line
        int     21h
        jc      failed_open
        cmp     ax, LINE_LENGTH
        je      .whole
        mov     ax, 27                  ; a short write: as DOS says for a full disk
        jmp     failed_open
.whole:
        mov     ah, 3Eh                 ; close
        int     21h
        jc      failed
        inc     word [written]
        jmp     next_line

failed_open:
        mov     [error], ax
        mov     ah, 3Eh
        int     21h
        jmp     finished
failed:
        mov     [error], ax

finished:
        mov     dx, report_name
        mov     ah, 3Ch
        xor     cx, cx
        int     21h
        jc      .exit
        mov     bx, ax
        mov     ax, [written]
        call    write_digits
        cmp     word [error], 0
        je      .line_end
        mov     dx, error_text
        mov     cx, ERROR_TEXT_LENGTH
        call    write_text
        mov     ax, [error]
        call    write_digits
.line_end:
        mov     dx, line_end
        mov     cx, 2
        call    write_text
        mov     ah, 3Eh
        int     21h
.exit:
        mov     ax, 4C00h
        int     21h

; Writes AX as 6 digits to the report (handle BX).
write_digits:
        mov     di, report_digits + 5
        call    put_digits
        mov     dx, report_digits
        mov     cx, 6
; Writes the CX bytes at DX to the report (handle BX).
write_text:
        mov     ah, 40h
        int     21h
        ret

; Moves SI past blanks and tabs.
skip_blanks:
        cmp     byte [si], ' '
        je      .skip
        cmp     byte [si], 9
        je      .skip
        ret
.skip:
        inc     si
        jmp     skip_blanks

; Reads the decimal number at SI into AX (at most 65535); SI after it.
read_number:
        xor     ax, ax
        mov     bx, 10
.digit:
        mov     cl, [si]
        sub     cl, '0'
        cmp     cl, 9
        ja      .done
        mul     bx
        xor     ch, ch
        add     ax, cx
        inc     si
        jmp     .digit
.done:
        ret

; Writes AX as the 6 digits that end at DI, 0 in front.
put_digits:
        push    bx
        mov     bx, 10
        mov     cx, 6
.digit:
        xor     dx, dx
        div     bx
        add     dl, '0'
        mov     [di], dl
        dec     di
        loop    .digit
        pop     bx
        ret

total           dw      0
written         dw      0
error           dw      0

line            db      'N'
line_digits     db      '000000.ZIP  Uploaded by a DOS node', 13, 10
LINE_LENGTH     equ     $ - line

report_name     db      'APPENDLN.END', 0
report_digits   db      '000000'
error_text      db      ' error '
ERROR_TEXT_LENGTH equ   $ - error_text
line_end        db      13, 10

list_name       times 128 db 0
